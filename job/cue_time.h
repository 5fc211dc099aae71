// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// When the timed lists (spumux XML, SubRip, WebVTT) show a run of frames, in
// whole units of their time form, so that each caption shows on exactly the
// frames of its run.
//
// Every time is the start of a frame rounded down to the unit: never after
// the frame starts, and after the frame before it starts, because a frame
// lasts longer than one unit (33.4 ms at NTSC against 10 ms for spumux).
// Rounding to the nearest unit instead would put half the NTSC starts after
// their frame, which then shows the caption before.

// A frame rate as the exact ratio frames / seconds.
struct ExactFrameRate {
    int64_t frames = 0;
    int64_t seconds = 1;
};

// The ratio behind a rate in frames per second: NTSC's 30000/1001 (also
// for a header that stores 2997/100) and the other 1000/1001 rates, whole
// rates as themselves, any other rate to a thousandth. 0 frames for a rate
// that is not positive.
ExactFrameRate ExactRateOf(double framesPerSecond);

// The start of frame n in whole units, unitsPerSecond to a second, rounded
// down; 0 when the rate has no frames.
int64_t FrameStartUnits(uint32_t frame, ExactFrameRate rate, int64_t unitsPerSecond);

inline constexpr int64_t kMillisecondsPerSecond = 1000;
inline constexpr int64_t kHundredthsPerSecond = 100;

// The start and end of a cue in its list's unit.
struct CueTimes {
    int64_t start = 0;
    int64_t end = 0;
};

// SubRip and WebVTT, in milliseconds, for the run of frames first to end - 1:
// from the start of its first frame to the start of the frame after it, so a
// run that touches the next ends where the next begins.
CueTimes PlayerCueTimes(uint32_t first, uint32_t end, ExactFrameRate rate);

// spumux, in hundredths of a second. spumux rounds the length of each
// subpicture to the nearest 1024/90000 s (11.4 ms), up to 5.7 ms past the
// end it is given; every end is therefore one hundredth before the start of
// the frame after the run. The caption then goes 4.3 to 15.7 ms before that
// frame starts, after the run's last frame has started, so the frame after a
// run never shows it, and where runs touch no subpicture overlaps the next
// (an overlap makes dvdauthor warn that the subpicture pts moves backwards).
CueTimes SpumuxCueTimes(uint32_t first, uint32_t end, ExactFrameRate rate);
