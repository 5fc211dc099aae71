#pragma once

#include "reader/dv_avi_file.h"
#include "settings/settings_values.h"

// The one settings record of the program: the user's choices plus the reader
// of the clip the source page opened. It loads every value from the settings
// file when constructed and saves them when destroyed.
class Settings : public SettingsValues {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    void loadSettings();
    void saveSettings();
    void loadPictureLists();
    void savePictureLists();

    DvAviFile clip;
};

// The application's record; set by the application object for the program's
// lifetime.
extern Settings* g_pSettings;
