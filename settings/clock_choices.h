// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <string>

#include "reader/recording_clock.h"
#include "settings/settings_values.h"

// The fields' readings of the recording clock ("clockzone").
inline constexpr int32_t kClockZoneMachine = 0;     // local time of the machine's zone
inline constexpr int32_t kClockZoneAsRecorded = 1;  // the fields as the camera wrote them
// The longest dropout a run holds its caption over ("holdframes"): ten
// seconds of PAL video.
inline constexpr int32_t kHighestHoldFrames = 250;

// How the reader is to read the camcorder's clock for these settings.
RecordingClock RecordingClockOf(const SettingsValues& settings);

// The frames without recording time a run holds over, bounded to 0..250.
uint32_t HoldFramesOf(const SettingsValues& settings);

// Whether name is a locale QLocale knows: empty (the user's own), "C", or a
// name whose language it has data for ("ru_RU", "de_DE", "de").
bool IsKnownLocaleName(const std::string& name);

// The locale of the settings' names of days and months: the user's own for
// an empty or unknown name.
QLocale CaptionLocale(const SettingsValues& settings);
