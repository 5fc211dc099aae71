// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system_time.h"

// "[+|-][Nd]HH:MM[:SS]" as signed seconds ("+1d01:00" is 90000, "-00:30"
// is -1800); none when the text has another form, minutes or seconds reach
// 60, or the shift does not fit a signed 32-bit count of seconds.
std::optional<int32_t> ParseClockShift(const std::string& text);

// "YYYY-MM-DD HH:MM:SS" as the fields of a calendar date and a time of day;
// none for another form or a date or time that does not exist.
std::optional<SYSTEMTIME> ParseClockSet(const std::string& text);
