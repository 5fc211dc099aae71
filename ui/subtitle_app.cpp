// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/subtitle_app.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>
#include <new>

#include "media/demuxer_index.h"
#include "platform/error_box.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "ui/gui_error_box.h"
#include "ui/main_dlg.h"

namespace {

int ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 0;
}

// g_pSettings for as long as the object lives; the record is saved when it
// goes.
class SettingsRecord {
public:
    bool create()
    {
        try {
            m_settings = std::make_unique<Settings>(ScreenDotsPerInch());
        } catch (const std::bad_alloc&) {
            return false;
        }
        g_pSettings = m_settings.get();
        return true;
    }
    ~SettingsRecord() { g_pSettings = nullptr; }

private:
    std::unique_ptr<Settings> m_settings;
};

}  // namespace

int CSubtitleApp::run(const QString& clip)
{
    // Before the record: what it reports while loading shows as a box.
    GuiErrorBoxHandler errorBoxes;
    SetDemuxerLogging(false);
    SettingsRecord settings;
    if (!settings.create()) {
        ShowErrorBox(kStringNoMemory);
        return 1;
    }
    // A file with a line the store cannot read: the program runs on the
    // defaults and never saves over it, so the user is told once why.
    if (const auto& problem = g_pSettings->fileProblem()) {
        ShowFilledErrorBox(kStringSettingsUnreadable, problem->message());
    }
    CMainDlg window;
    window.show();
    if (!clip.isEmpty()) {
        window.m_pageSource.openClip(clip.toStdString());
    }
    window.exec();
    return 0;
}
