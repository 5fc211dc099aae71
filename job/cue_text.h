// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts of the timed lists (spumux XML, SubRip, WebVTT) made from a run's
// frame numbers and caption.

// Frame n at rate frames per second, rounded to the nearest millisecond (0
// for a rate that is not positive).
int64_t FrameMilliseconds(uint32_t frame, double rate);
// The same rounded to the nearest hundredth of a second.
int64_t FrameHundredths(uint32_t frame, double rate);

// "HH:MM:SS.hh", as spumux reads a time.
std::string SpumuxTime(int64_t hundredths);
// "HH:MM:SS,mmm" (SubRip) and "HH:MM:SS.mmm" (WebVTT).
std::string SrtTime(int64_t milliseconds);
std::string VttTime(int64_t milliseconds);

// The lines a viewer sees of a caption: broken at each line feed (and
// carriage return), each single '&' dropped and "&&" read as one '&' as the
// subpicture draws them, lines without a visible character left out (an
// empty line would end a cue). No lines for a caption that shows nothing.
std::vector<std::string> CaptionLines(std::string_view caption);

// "&", "<" and ">" as WebVTT character references.
std::string EscapeVtt(std::string_view line);
// A SubRip line that no reader takes for a timing line: "-->" becomes "-- >".
std::string BreakTimingArrows(std::string_view line);
// '&', '<', '>' and '"' as XML character references, for an attribute value.
std::string EscapeXmlAttribute(std::string_view text);

// The WebVTT cue settings for the caption's place: its anchor as a position
// across the frame, its top as a line down the frame, and its alignment
// (0 left, 1 center, 2 right; right wins as in the subpicture's layout).
std::string VttCueSettings(double x, double y, int32_t align);
