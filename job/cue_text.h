// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts of the timed lists (spumux XML, SubRip, WebVTT) made from a run's
// frame numbers and caption.

// Which units the times count and how they are rounded: job/cue_time.h.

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
// A SubRip line that FFmpeg's SubRip reader and libass (which draws what that
// reader gives it as ASS) show as it stands. SubRip has no escapes, so a zero
// width space (U+200B) breaks up what those readers would take for markup:
// after each '<' (an HTML tag there, dropped when unknown: "h<28>" showed as
// "h"); each '{' becomes "\{" (libass's literal brace; a bare one opens an
// override block that hides the text up to '}') and a zero width space
// follows it (FFmpeg's reader drops "{Y:i}" as a style of another format);
// and after each '\' before N, n, h, '{' or '}' (libass's line breaks, hard
// space and brace escapes).
std::string ShowSrtMarkupAsText(std::string_view line);
// The lines of a SubRip cue as its list holds them (ShowSrtMarkupAsText and
// BreakTimingArrows of each), joined by line feeds: a text track's cue.
std::string SrtCueBody(const std::vector<std::string>& lines);
// '&', '<', '>' and '"' as XML character references, for an attribute value.
std::string EscapeXmlAttribute(std::string_view text);

// The WebVTT cue settings for the caption's place: its anchor as a position
// across the frame, its top as a line down the frame, and its alignment
// (0 left, 1 center, 2 right; right wins as in the subpicture's layout).
std::string VttCueSettings(double x, double y, int32_t align);
