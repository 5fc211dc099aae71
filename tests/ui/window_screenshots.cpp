// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the README's pictures of the real main window: each of its four
// pages with a real DV clip open and a target chosen, the summary page while
// a run is under way and once it has finished. The clip is made with ffmpeg
// in a work folder of fixed name (orlecto-tour in $ORLECTO_TEST_TMP, $TMPDIR
// or /tmp), so the paths the pages show stay the same from one remake to the
// next; the settings start from their defaults.
//   window_screenshots FOLDER [LANGUAGE]     LANGUAGE: ru for the pictures in Russian
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "job/output_formats.h"
#include "platform/message_target.h"
#include "platform/window_messages.h"
#include "res/control_ids.h"
#include "settings/settings.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/ui/window_test_support.h"
#include "ui/dialog_builder.h"
#include "ui/outputs_dlg.h"
#include "ui/ui_translations.h"

using window_test::SettingsOnDisk;
using window_test::WaitUntil;
using window_test::Window;

namespace {

constexpr int kSubpicturesBox = control_id::summary_page::kSubpicturesText;
constexpr int kIsoBox = control_id::outputs_dialog::kOutputBoxes[6].id;
constexpr int kPageSummary = 3;
// A run is pictured once it has written this many subpictures.
constexpr int kSubpicturesInRunPicture = 4;

// Three recordings of a holiday: a morning, later that morning, the next day.
fixtures::DvClipRecipe HolidayTape()
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {fixtures::DvScene{250, {2002, 5, 7, 9, 3, 7}},
                     fixtures::DvScene{150, {2002, 5, 7, 11, 20, 0}},
                     fixtures::DvScene{150, {2002, 5, 8, 16, 45, 10}}};
    return recipe;
}

// Stands between the job and the window's receiver and holds the job's
// thread once it has reported subpicture holdAt, until released: the picture
// of a run then shows it under way however fast the job is.
class RunGate : public MessageTarget {
public:
    explicit RunGate(int holdAt) : m_holdAt(holdAt) {}

    void passTo(MessageTarget* receiver) { m_receiver = receiver; }

    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        m_receiver->post(message, wParam, lParam);
        if (message != WM_SUBPICTURE_DONE || wParam < static_cast<uintptr_t>(m_holdAt)) {
            return;
        }
        std::unique_lock lock(m_mutex);
        m_held = true;
        m_changed.wait(lock, [this] { return m_released; });
    }

    bool held()
    {
        std::lock_guard lock(m_mutex);
        return m_held;
    }

    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    const int m_holdAt;
    MessageTarget* m_receiver = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
};

bool Save(QWidget& window, const QDir& folder, const char* name)
{
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
    return saved;
}

int Subpictures(CMainDlg& dlg)
{
    QWidget* page = dlg.m_pageSummary.window();
    return page ? ControlText(FindControl(*page, kSubpicturesBox)).toInt() : 0;
}

// The pages one after the other, then START.
bool SaveTour(const QDir& folder, const QDir& work)
{
    const std::string clip = work.filePath(QStringLiteral("Videos/Holiday 2002.avi")).toStdString();
    const std::string script = work.filePath(QStringLiteral("DVD/holiday.sst")).toStdString();
    if (!work.mkpath(QStringLiteral("Videos")) || !work.mkpath(QStringLiteral("DVD")) ||
        !fixtures::MakeDvClip(HolidayTape(), clip)) {
        std::fprintf(stderr, "cannot make the clip %s\n", clip.c_str());
        return false;
    }

    // Declared before the window, so it outlives the window's job.
    RunGate gate(kSubpicturesInRunPicture);
    Window window;
    CMainDlg& dlg = window.dlg;
    dlg.SetJobStarter([&gate](CProcessing& job) {
        gate.passTo(job.notifyWindow);
        job.notifyWindow = &gate;
        return job.Start();
    });
    bool saved = true;
    if (!window.openClip(clip)) {
        std::fprintf(stderr, "the window did not open %s\n", clip.c_str());
        return false;
    }
    saved = Save(dlg, folder, "1_source.png") && saved;
    // The outputs the README follows to a disc: the script and the spumux list.
    g_pSettings->formats = kFormatSst | kFormatSpumux;
    window.goToPage(1);
    window.chooseTarget(script);
    saved = Save(dlg, folder, "2_target.png") && saved;
    // The outputs dialog with the disc and its image checked, then left
    // with Cancel, so the tour goes on with the two lists.
    dlg.m_pageTarget.SetOutputsRunner([&folder, &saved](COutputsDlg& outputs) {
        qobject_cast<QAbstractButton*>(FindControl(outputs, kIsoBox))->click();
        outputs.show();
        QCoreApplication::processEvents();
        saved = outputs.grab().save(folder.filePath(QStringLiteral("2_outputs.png"))) && saved;
        return int(QDialog::Rejected);
    });
    dlg.m_pageTarget.onOutputsButton();
    window.goToPage(2);
    saved = Save(dlg, folder, "3_appearance.png") && saved;
    window.goToPage(kPageSummary);
    if (dlg.m_nPage != kPageSummary) {
        std::fprintf(stderr, "the window did not reach the summary page\n");
        return false;
    }
    saved = Save(dlg, folder, "4_summary.png") && saved;

    window.clickStart();
    const bool underWay =
        WaitUntil([&] { return gate.held() && Subpictures(dlg) >= kSubpicturesInRunPicture; });
    if (underWay) {
        saved = Save(dlg, folder, "5_run.png") && saved;
    } else {
        std::fprintf(stderr, "the run did not reach subpicture %d\n", kSubpicturesInRunPicture);
    }
    gate.release();
    if (!underWay) {
        return false;
    }
    if (!window.waitForSound()) {
        std::fprintf(stderr, "the run did not finish\n");
        return false;
    }
    return Save(dlg, folder, "6_finished.png") && saved;
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        window_test::UseOffscreenScreens();
    }
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [LANGUAGE]\n", argv[0]);
        return 2;
    }
    // In the language asked for (ru), from the translations this build made.
    const QStringList languages =
        argc == 3 ? QStringList{QString::fromLocal8Bit(argv[2])} : QStringList{};
    const CTranslations translations(languages,
                                     QStringList{QStringLiteral(ORLECTO_TRANSLATIONS_DIR)});
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    QDir work(QDir(QString::fromStdString(fixtures::TempRoot()))
                  .filePath(QStringLiteral("orlecto-tour")));
    work.removeRecursively();
    bool saved = false;
    {
        SettingsOnDisk disk;
        saved = SaveTour(folder, work);
    }
    work.removeRecursively();
    return saved ? 0 : 1;
}
