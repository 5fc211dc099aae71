// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <string>

#include "reader/recording_clock.h"
#include "settings/choices.h"
#include "settings/settings_values.h"


// How the reader is to read the camcorder's clock for these settings.
RecordingClock RecordingClockOf(const SettingsValues& settings);

// The frames without recording time a run holds over, bounded to 0..250.
uint32_t HoldFramesOf(const SettingsValues& settings);

// The shift as the user reads it: "+1 day 01:00:00", "-2 days 00:00:05",
// "+00:30:00".
std::string ClockShiftText(int32_t seconds);

// What the recording clock choices change, for the line under the target
// page's button: "Clock: as recorded, shifted by +1 day 01:00:00, dropouts
// up to 5 frames held"; empty when all are defaults. The parts alone for the
// summary page, which has "Clock:" in front. In the window's language (the
// context "ClockChoices"); the batch command installs no translation.
std::string ClockChoicesText(const SettingsValues& settings);
std::string ClockChoicesParts(const SettingsValues& settings);

// Whether name is a locale QLocale knows: empty (the user's own), "C", or a
// name whose language it has data for ("ru_RU", "de_DE", "de").
bool IsKnownLocaleName(const std::string& name);

// The locale of the settings' names of days and months: the user's own for
// an empty or unknown name.
QLocale CaptionLocale(const SettingsValues& settings);
