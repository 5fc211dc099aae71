// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_values.h"

// What reading the settings file for the batch found.
struct StoredSettings {
    bool readable = false;                       // false: the file exists but cannot be read at all
    std::string refusal;                         // then why (SettingsFile::refusal())
    std::optional<SettingsFileProblem> problem;  // a line that cannot be read
    std::vector<std::string> unusedValues;       // stored values replaced by defaults
};

// Loads the settings record's values (the step, the picture lists and the
// caption's look) from the settings file at path, exactly as the program
// loads them, but opening the file for reading only: it is never created,
// written or locked, so a read-only file serves as well. A missing file gives
// the defaults. values keeps its source, target folder and pattern; the other
// values are changed only when the file can be used.
StoredSettings LoadStoredSettings(const std::string& path, SettingsValues& values);
