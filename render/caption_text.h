// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <string>

#include "platform/system_time.h"
#include "settings/settings_values.h"

// Longest caption: two parts of at most 49 characters and a 3-character separator.
inline constexpr size_t kCaptionMaxChars = 101;

// The caption of one recording time: the time and the date in the chosen
// pictures and order, on one line (three spaces between) or two (a line feed).
// Clamps timeformat and dateformat to their lists and writes them back. Slot
// 0 of a list hides its part, and so does a picture the formatter refuses;
// the separator stands only between two shown parts.
// Names of days and months come from locale, or from the settings' own
// language of names (CaptionLocale) when none is given.
void FormatCaption(SettingsValues& settings, const SYSTEMTIME& when, std::string& out,
                   const QLocale& locale);
void FormatCaption(SettingsValues& settings, const SYSTEMTIME& when, std::string& out);
