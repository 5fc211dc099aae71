#pragma once

#include <string>

#include "settings/settings_values.h"

// Loads the settings record's values (the step, the picture lists and the
// caption's look) from the settings file at path, exactly as the program
// loads them, without ever writing, creating or locking that file: the
// record works on a private copy in a scratch folder, which its save on
// destruction may change and which is removed afterwards. A missing file
// gives the defaults. False when the file exists but cannot be read.
bool LoadStoredSettings(const std::string& path, SettingsValues& values);
