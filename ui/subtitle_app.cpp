// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/subtitle_app.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/error_box.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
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

// "x", "color1" and "df02".
std::string QuotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
        list += '"' + names[i] + '"';
    }
    return list;
}

// Stored values the record could not use (of another kind or size, out of
// range, a picture too long for its slot) have been replaced by defaults in
// memory only: the user learns which before a save writes over them.
void NameUnusedValues(const Settings& settings)
{
    if (settings.unusedValues().empty()) {
        return;
    }
    std::string text(StringResource(kStringSettingsUnused));
    const std::string path = settingsFilePathBytes();
    const auto first = text.find("%s");
    text.replace(first, 2, path);
    text.replace(text.find("%s", first + path.size()), 2, QuotedList(settings.unusedValues()));
    ShowFilledErrorBox(kStringSettingsUnused, text);
}

}  // namespace

int CSubtitleApp::run(const QString& clip)
{
    return run(QFile::encodeName(clip).toStdString());
}

int CSubtitleApp::run(const std::string& clip)
{
    // Before the record: what it reports while loading shows as a box.
    GuiErrorBoxHandler errorBoxes;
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
    NameUnusedValues(*g_pSettings);
    CMainDlg window;
    window.show();
    if (!clip.empty()) {
        window.m_pageSource.openClip(clip);
    }
    window.exec();
    return 0;
}
