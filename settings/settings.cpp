// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "settings/persisted_values.h"
#include "settings/settings_store.h"

Settings* g_pSettings = nullptr;

Settings::Settings(int screenDotsPerInch)
    : m_screenDotsPerInch(screenDotsPerInch > 0 ? screenDotsPerInch : kNoScreenDotsPerInch)
{
    follow = 1;
    loadSettings();
}

Settings::~Settings()
{
    saveSettings();
}

// A file with a line that cannot be read is remembered, so that no later
// save of this record writes over it, even once it reads again.
SettingsFile Settings::openFile()
{
    SettingsFile file(settingsFilePathBytes(), SettingsAccess::ReadWrite);
    if (file.problem() && !m_fileProblem) {
        m_fileProblem = file.problem();
    }
    // A file that is there but cannot be written is read as the batch command
    // reads it; nothing is ever saved over it.
    if (!file.usable() && !file.problem() && !file.refusal().empty()) {
        SettingsFile readOnly(settingsFilePathBytes(), SettingsAccess::ReadOnly);
        if (readOnly.usable()) {
            if (!m_unwritableReason) {
                m_unwritableReason = file.refusal();
            }
            return readOnly;
        }
    }
    return file;
}

void Settings::loadSettings()
{
    const SettingsFile file = openFile();
    m_unusedValues.clear();
    LoadPictureLists(file, *this, m_unusedValues);
    LoadOtherValues(file, *this, m_screenDotsPerInch, m_unusedValues);
}

void Settings::saveSettings()
{
    SettingsFile file = openFile();
    if (!m_fileProblem && !m_unwritableReason) {
        SavePictureLists(file, *this);
        SaveOtherValues(file, *this);
        file.save();
    }
}

void Settings::loadPictureLists()
{
    const SettingsFile file = openFile();
    std::vector<std::string> unused;
    LoadPictureLists(file, *this, unused);
}

void Settings::savePictureLists()
{
    SettingsFile file = openFile();
    if (!m_fileProblem && !m_unwritableReason) {
        SavePictureLists(file, *this);
        file.save();
    }
}
