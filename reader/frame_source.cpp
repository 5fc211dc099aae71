// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/frame_source.h"

#include <algorithm>
#include <cmath>

#include "platform/clock_text.h"

std::optional<uint64_t> FrameSource::FramePosition(uint32_t n)
{
    const auto extent = FrameAt(n);
    if (!extent) {
        return std::nullopt;
    }
    return extent->position;
}

double FrameSource::Duration() const
{
    const double rate = FrameRate();
    return rate == 0 ? 0 : FrameCount() / rate;
}

std::string FrameSource::DurationText() const
{
    double d = Duration();
    int milliseconds = static_cast<int>(std::trunc((d - std::trunc(d)) * 1000 + 0.5));
    if (milliseconds == 1000) {
        // A fraction of .9995 or more rounds up into the next second, not to
        // a four-digit ".1000" (29.97 frames per second reaches it).
        d = std::trunc(d) + 1;
        milliseconds = 0;
    }
    // A duration is at most 2^32 frames at the lowest rate a header can
    // give; the bound keeps the conversion defined all the same.
    const double whole = std::min(std::trunc(d), 1e18);
    return ClockText(whole > 0 ? static_cast<uint64_t>(whole) : 0, '.', 3,
                     static_cast<uint64_t>(std::max(milliseconds, 0)));
}
