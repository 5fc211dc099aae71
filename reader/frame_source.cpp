// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/frame_source.h"

#include <cmath>
#include <cstdio>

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
    const double hours = std::trunc(d / 3600);
    const double minutes = std::trunc(d / 60) - 60 * hours;
    const double seconds = std::trunc(d) - 60 * (60 * hours + minutes);
    char text[64];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f.%03d", hours, minutes, seconds,
                  milliseconds);
    return text;
}
