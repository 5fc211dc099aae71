#pragma once

#include <string>

#include "settings/settings_values.h"

// The program's settings file: ORLECTO_SETTINGS when set, else
// $XDG_CONFIG_HOME/Brenmo/Orlecto.conf (~/.config when that is unset).
std::string DefaultSettingsPath();

// Reads the step, the picture lists and the caption's look from the
// settings file at path into values; what the file does not hold keeps the
// value it had. The file is only read, never written or created.
void LoadStoredSettings(const std::string& path, SettingsValues& values);
