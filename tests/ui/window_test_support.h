// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/error_box.h"
#include "settings/settings.h"
#include "tests/fixtures/temp_dir.h"
#include "ui/main_dlg.h"

namespace window_test {

// Before the application: Qt's offscreen platform with a desktop-sized first
// screen (1920 x 1200) and two smaller ones to its right (1280 x 900,
// 1024 x 768), in place of its one screen of 800 x 600.
void UseOffscreenScreens();

// Handles events until done() holds or timeoutMs have passed; answers done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000);

// Every file of folder by name, with its bytes: what a job wrote.
std::map<std::string, std::string> FilesOf(const std::string& folder);

// A settings record on a settings file of its own in a fresh folder, kept in
// g_pSettings while it lives. Error boxes are recorded, not shown.
class SettingsOnDisk {
public:
    SettingsOnDisk();
    ~SettingsOnDisk();

    fixtures::TempDir dir;
    std::string file;
    std::unique_ptr<Settings> settings;
    ErrorBoxRecorder boxes;

    // The record saved and made again from the file, as at a new start.
    void reload();
};

// The main window on that record, shown, with the completion sound replaced
// by a count of its requests.
struct Window {
    Window();

    CMainDlg dlg;
    int soundRequests = 0;

    // Opens path as if it had been chosen on the source page.
    bool openClip(const std::string& path);
    // Takes folder/pattern.sst as the target as if chosen on the target page.
    void chooseTarget(const std::string& scriptPath);
    // From the source page to page, by Next.
    void goToPage(int page);
    void clickStart();
    // Until the sound has been asked for n times.
    bool waitForSound(int n = 1, int timeoutMs = 120000);
};

}  // namespace window_test
