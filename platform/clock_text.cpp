// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock_text.h"

#include <cstdio>

// Writes times as zero-padded text. The other overloads end up in this one, which takes its fields
// as given: 75 minutes stay 75.
std::string ClockText(uint64_t hours, uint64_t minutes, uint64_t seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds));
    return text;
}

std::string ClockText(uint64_t totalSeconds)
{
    // 3725 seconds give 1, 62 % 60 = 2 and 5, so "01:02:05".
    return ClockText(totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60);
}

std::string ClockText(uint64_t totalSeconds, char separator, int digits, uint64_t fraction)
{
    char text[32];
    // Separator '.', digits 3 and fraction 7 append ".007".
    std::snprintf(text, sizeof text, "%c%0*llu", separator, digits,
                  static_cast<unsigned long long>(fraction));
    return ClockText(totalSeconds) + text;
}
