// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/system_time.h"
#include "settings/settings_values.h"

// Sets settings.clockshift so that the first frame of settings.source with a
// recording time shows `wanted`, reading the fields as settings.clockzone
// says. Answers 0, or the exit status after saying why it cannot.
int SetClockFromFirstFrame(const SYSTEMTIME& wanted, SettingsValues& settings);
