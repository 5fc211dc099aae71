// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "settings/settings_values.h"

// What the recording clock choices change, in the window's language, for the
// target page's line (after "Clock: ") and the summary page: "as recorded,
// shifted by +1 day 01:00:00, dropouts up to 5 frames held"; empty when all
// are defaults. The batch command says the same in English
// (settings/clock_choices.h).
QString ClockChoicesLine(const SettingsValues& settings);

// The shift as the user reads it: "+1 day 01:00:00", "-2 days 00:00:05",
// "+00:30:00".
QString ClockShiftLine(int32_t seconds);
