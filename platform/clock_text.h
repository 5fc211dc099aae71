// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The program's one way of writing a time of day or a length of time as
// "HH:MM:SS": two digits each, the hours more when there are more. The
// forms that follow it with a fraction (a timecode's frames, a duration's
// milliseconds, a subtitle cue's hundredths or milliseconds) add the
// separator and the fraction's digits.

// Of fields already split.
std::string ClockText(uint64_t hours, uint64_t minutes, uint64_t seconds);
// Of a number of whole seconds.
std::string ClockText(uint64_t totalSeconds);
// "HH:MM:SS", the separator, then fraction zero-padded to digits.
std::string ClockText(uint64_t totalSeconds, char separator, int digits, uint64_t fraction);
