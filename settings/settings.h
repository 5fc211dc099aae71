// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reader/dv_clip.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

// The vertical dots per inch assumed when there is no screen (the batch
// command, tests): the common desktop setting, which makes the default caption
// font 32 pixels high.
inline constexpr int kNoScreenDotsPerInch = 96;

// The one settings record of the program: the user's choices plus the reader
// of the clip the source page opened. It loads every value from the settings
// file when constructed and saves them when destroyed.
class Settings : public SettingsValues {
public:
    // screenDotsPerInch sizes the default caption font (24 points) when the
    // file holds none: the application passes its screen's logical vertical
    // dots per inch; values below 1 count as no screen.
    explicit Settings(int screenDotsPerInch = kNoScreenDotsPerInch);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Everything before the clip reader, for a copy that never touches it.
    const SettingsValues& values() const { return *this; }

    // Both lists first, then every other persisted value, from one reading of
    // the file. Values that are missing, of another kind or size, or out of
    // their range take their defaults; the others still load.
    void loadSettings();
    // Both lists, then every other value, written to the file at once.
    void saveSettings();
    // Reads df02 to df06 and tf02 to tf06 into the slots after the built-in
    // pictures, closing gaps; empty values and values longer than a slot holds
    // are skipped.
    void loadPictureLists();
    // Stores the user's pictures from 02 on, so no gap and no stale number
    // survives.
    void savePictureLists();

    // Set when the settings file has a line that cannot be read: the record
    // then runs on its defaults and never writes over that file.
    const std::optional<SettingsFileProblem>& fileProblem() const { return m_fileProblem; }
    // The names of the stored values that the last load could not use (of
    // another kind or size, out of range) and replaced by their defaults.
    const std::vector<std::string>& unusedValues() const { return m_unusedValues; }
    // Set when the file is there and readable but cannot be written (the
    // system's reason): the record uses its values and never saves.
    const std::optional<std::string>& unwritableReason() const { return m_unwritableReason; }

    // The clip of the source page, in any container; the program gives it
    // the demuxer for QuickTime (DvClip::SetDemuxer).
    DvClip clip;

private:
    SettingsFile openFile();

    int m_screenDotsPerInch;
    std::optional<SettingsFileProblem> m_fileProblem;
    std::vector<std::string> m_unusedValues;
    std::optional<std::string> m_unwritableReason;
};

// The application's record; set by the application object for the program's
// lifetime.
extern Settings* g_pSettings;
