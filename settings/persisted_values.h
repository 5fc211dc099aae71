// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_values.h"

// How the settings record's values are kept in the settings file: one table
// of value names, fields and ranges, read and written in one order.

// Reads df02 to df06 and tf02 to tf06 into the slots after the built-in
// pictures, closing gaps; empty values are skipped, and so are values that
// are no text or longer than a slot holds, whose names go to unused.
void LoadPictureLists(const SettingsFile& file, SettingsValues& values,
                      std::vector<std::string>& unused);

// Reads every other persisted value. A value that is missing takes its
// default; one that is stored but of another kind or size, or out of its
// range, takes its default too and its name goes to unused. The default font
// is sized for screenDotsPerInch.
void LoadOtherValues(const SettingsFile& file, SettingsValues& values, int screenDotsPerInch,
                     std::vector<std::string>& unused);

// Stores the user's pictures as df02/tf02 on without gaps and removes the
// higher numbers up to 06, so no gap and no stale number survives; a value
// that is stored already keeps its line.
void SavePictureLists(SettingsFile& file, const SettingsValues& values);
void SaveOtherValues(SettingsFile& file, const SettingsValues& values);
