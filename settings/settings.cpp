// Placeholder until the settings file is read and written.
#include "settings/settings.h"

Settings* g_pSettings = nullptr;

Settings::Settings() = default;
Settings::~Settings() = default;
void Settings::loadSettings() {}
void Settings::saveSettings() {}
void Settings::loadPictureLists() {}
void Settings::savePictureLists() {}
