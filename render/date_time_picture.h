// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <string>
#include <string_view>

#include "platform/system_time.h"

// Room for one formatted date or time: 49 characters and the terminating NUL.
inline constexpr int kFormattedMaxChars = 50;

// The date of `when` written with a date picture, the time of `when` with a
// time picture; render/picture_elements.h lists what a picture may hold. Names
// of days and months and the AM/PM designators come from locale.
//
// Like the Windows formatters they stand in for, both answer the length of
// the text in characters (code points) with its terminating NUL, and leave
// the text, without the NUL, in out. They answer 0 and leave out empty when
// - the text with its NUL needs more than kFormattedMaxChars characters;
// - the picture is not valid UTF-8;
// - the date is no calendar date from 1601 to 30827 (date pictures), or the
//   time is no time of day (time pictures).
// The day of the week is taken from the date and wDayOfWeek is ignored, as
// the Windows formatters do. A picture ends at its first NUL, as in its
// settings slot.
int FormatDatePicture(const SYSTEMTIME& when, std::string_view picture, std::string& out,
                      const QLocale& locale = QLocale::system());
int FormatTimePicture(const SYSTEMTIME& when, std::string_view picture, std::string& out,
                      const QLocale& locale = QLocale::system());
