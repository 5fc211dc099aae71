// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/subtitle_app.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "media/demuxer_index.h"
#include "platform/error_box.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "ui/close_signals.h"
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

// A request to quit (QCoreApplication::quit, as at the end of a session)
// ends the loop at once instead of asking each window to close: the main
// window refuses while a job runs, and the job may be waiting for a box,
// which from now on no loop will show.
class QuitEndsTheLoop : public QObject {
public:
    explicit QuitEndsTheLoop(GuiErrorBoxHandler& errorBoxes) : m_errorBoxes(errorBoxes) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            m_errorBoxes.releaseWaiters();
            QCoreApplication::exit(0);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    GuiErrorBoxHandler& m_errorBoxes;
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

// The window runs modally in the application's own loop, which ends when the
// window has closed or when the application is asked to quit.
void CSubtitleApp::runWindow(CMainDlg& window, const std::string& clip,
                            GuiErrorBoxHandler& errorBoxes)
{
    QuitEndsTheLoop quit(errorBoxes);
    QCoreApplication::instance()->installEventFilter(&quit);
    CloseSignals closeSignals;
    QObject::connect(&closeSignals, &CloseSignals::received, &window, &QWidget::close);
    QObject::connect(&window, &QDialog::finished, &window, [] { QCoreApplication::exit(0); });
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    if (!clip.empty()) {
        window.m_pageSource.openClip(clip);
    }
    QCoreApplication::exec();
    QCoreApplication::instance()->removeEventFilter(&quit);
}

int CSubtitleApp::run(const QString& clip)
{
    return run(QFile::encodeName(clip).toStdString());
}

int CSubtitleApp::run(const std::string& clip)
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
    NameUnusedValues(*g_pSettings);
    if (const auto& reason = g_pSettings->unwritableReason()) {
        std::string text(StringResource(kStringSettingsReadOnly));
        const std::string path = settingsFilePathBytes();
        const auto first = text.find("%s");
        text.replace(first, 2, path);
        text.replace(text.find("%s", first + path.size()), 2, *reason);
        ShowFilledErrorBox(kStringSettingsReadOnly, text);
    }
    CMainDlg window;
    runWindow(window, clip, errorBoxes);
    // However the loop ended (the window closed, or the application quit
    // under it), the window now waits for a running job as it goes, and the
    // job must not wait for a box no loop will show.
    errorBoxes.releaseWaiters();
    return 0;
}
