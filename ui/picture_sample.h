// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_time.h"
#include "render/picture_elements.h"

// The moment on which the appearance page and the format list editor show
// what a picture makes: 7 May 2002, 09:03:07. It was a Tuesday; the day of
// the week given here is ignored by the formatters, which take it from the date.
inline constexpr SYSTEMTIME kSampleMoment = {.wYear = 2002,
                                             .wMonth = 5,
                                             .wDayOfWeek = 6,
                                             .wDay = 7,
                                             .wHour = 9,
                                             .wMinute = 3,
                                             .wSecond = 7,
                                             .wMilliseconds = 0};

// The sample moment written with picture by the time or the date formatter,
// with the names of locale; none when the formatter refuses the picture, also
// when its text does not fit the 49 characters of a formatted part.
std::optional<std::string> FormatSample(PictureKind kind, std::string_view picture,
                                        const QLocale& locale = QLocale::system());

// Whether picture fits a 30-character slot: at most 29 characters (code
// points), not bytes.
bool FitsPictureSlot(std::string_view picture);
