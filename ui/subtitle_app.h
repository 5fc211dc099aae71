// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// The program from its settings record to its end: the record is created
// first and kept in g_pSettings (error 108 and no window when that fails),
// the main window runs modally, and the record is saved and freed when it
// has closed. A clip given on the command line is opened at start as if it
// had been chosen on the source page. Answers the exit status.
class CMainDlg;
class GuiErrorBoxHandler;

class CSubtitleApp {
public:
    int run(const QString& clip);
    // The same with the clip's path as the system takes it (its bytes).
    int run(const std::string& clip);

private:
    static void runWindow(CMainDlg& window, const std::string& clip,
                          GuiErrorBoxHandler& errorBoxes);
};
