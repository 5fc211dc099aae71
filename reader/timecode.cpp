// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/timecode.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/clock_text.h"

namespace {

// Truncation toward zero into 32 bits; values beyond the range (a rate of 0
// gives infinities) saturate instead of being undefined.
int32_t truncToInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void Timecode::SetFrame(uint32_t n)
{
    frame = n;
    if (rate <= 0) {
        // No rate yet: a position of frame n with no time rather than infinities.
        seconds = 0;
        hours = minutes = secs = frames = 0;
        return;
    }
    seconds = static_cast<double>(n) / rate;
    hours = truncToInt32(seconds / 3600);
    minutes = truncToInt32(seconds / 60) - 60 * hours;
    secs = truncToInt32(seconds) - 60 * (60 * hours + minutes);
    frames = truncToInt32((seconds - std::trunc(seconds)) * rate + 0.5);
}

bool Timecode::Set(int32_t h, int32_t m, int32_t s, int32_t f)
{
    if (h > 99 || m > 59 || s > 59 || static_cast<double>(f) > rate || rate <= 0) {
        return false;
    }
    const double x = static_cast<double>(f) / rate + 3600.0 * h + 60.0 * m + s;
    const double frameNumber = std::trunc(x * rate);
    SetFrame(frameNumber <= 0              ? 0u
             : frameNumber >= 4294967295.0 ? std::numeric_limits<uint32_t>::max()
                                           : static_cast<uint32_t>(frameNumber));
    return true;
}

std::string Timecode::Text() const
{
    // Every field is set from a frame number at a positive rate: none is
    // below zero.
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ":%02d", frames);
    return ClockText(static_cast<uint64_t>(hours), static_cast<uint64_t>(minutes),
                     static_cast<uint64_t>(secs)) +
           fraction;
}
