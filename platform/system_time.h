// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A calendar date and time of day with 16-bit fields, the recording time of a
// frame and the argument of the date and time pictures. wDayOfWeek counts from
// Sunday (0); wMonth runs 1 to 12.
struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};
