// SPDX-License-Identifier: GPL-3.0-or-later
// Runs from the window: START to the completion sound, STOP, closing during
// a run, a thread that cannot start, and the job's reports.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/window_messages.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "res/string_table.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/ui/window_test_support.h"
#include "ui/color_button.h"
#include "ui/job_reports.h"

namespace fs = std::filesystem;
using window_test::FilesOf;
using window_test::SettingsOnDisk;
using window_test::WaitUntil;
using window_test::Window;

namespace summary = control_id::summary_page;

namespace {

// Drives the real main window through runs of a job: each WindowRun test opens a fixture clip,
// pages to the summary page, presses START and waits on what the window shows or on the completion
// sound. Stopped and closed runs are then judged by the files left in a temporary folder, finished
// ones by comparison with the batch program. The JobReports tests leave the window out and post to
// a plain QObject, to pin how the job's messages are merged before the window takes them. Two
// WindowRun tests post reports to an idle window instead of starting a job.
int Subpictures(CMainDlg& dlg);

// Gives an empty string while the summary page has no window, so a test may poll a control before
// the page has been made.
std::string SummaryText(CMainDlg& dlg, int id)
{
    QWidget* page = dlg.m_pageSummary.window();
    if (page == nullptr) {
        return std::string();
    }
    // A text shown shortened is whole in the control's accessible name.
    const QWidget* control = FindControl(*page, id);
    const QString whole = control->accessibleName();
    return (whole.isEmpty() ? ControlText(control) : whole).toStdString();
}

// Text that does not start with a number, the empty one included, counts as 0, so a wait for "at
// least n" simply goes on until the first count appears.
int Subpictures(CMainDlg& dlg)
{
    return std::atoi(SummaryText(dlg, summary::kSubpicturesText).c_str());
}

// A clip of three scenes, so the one-second step gives several subpictures.
fixtures::DvClipRecipe ThreeScenes()
{
    fixtures::DvClipRecipe recipe;
    // The lengths add up to 30 + 20 + 15 = 65 frames, numbered 0 to 64. Tests below rely on both
    // figures: they expect 64 as the last frame shown and reset the reports to 65 frames.
    recipe.scenes = {fixtures::DvScene{30, {2003, 8, 15, 14, 45, 30}},
                     fixtures::DvScene{20, {2003, 8, 15, 14, 50, 0}},
                     fixtures::DvScene{15, {2003, 8, 16, 9, 0, 0}}};
    return recipe;
}

// A long clip whose every frame is a new second: a run long enough to stop.
std::string LongClip(const fixtures::TempDir& dir)
{
    const std::string path = dir.file("long.avi");
    fixtures::SparseDvClip clip;
    const SYSTEMTIME first{2004, 3, 2, 9, 10, 0, 0, 0};
    // 25 * 60 * 20 is 30000 frames, the figure a stopped run's count is held against. A failed
    // write gives an empty path.
    return clip.Write(path, 25 * 60 * 20, first, 1) ? path : std::string();
}

// The window on the summary page with clip and the target out/name.sst.
void ReadyToStart(Window& window, const std::string& clip, const std::string& script)
{
    // ASSERT_TRUE returns from this helper only, not from the test that called it, and it compiles
    // only because the helper returns void.
    ASSERT_TRUE(window.openClip(clip));
    window.goToPage(1);
    window.chooseTarget(script);
    window.goToPage(3);
    // Without this check a START pressed on another page would show up later as a puzzling
    // timeout.
    ASSERT_EQ(window.dlg.m_nPage, 3);
}

// What a stopped run leaves: the script ends with a whole line and every
// bitmap it lists exists.
void ExpectWholeScript(const std::string& folder, const std::string& script)
{
    // Binary mode keeps the carriage returns, which the check of the last line's "\r\n" needs on
    // every platform.
    std::ifstream in(folder + "/" + script, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::istringstream lines(text);
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        // getline removes only the "\n"; with the "\r" left on, no line would end in ".bmp".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The bitmap's name is what follows the last tab: a line ending in "<tab>Trip.0001.bmp" is
        // checked as Trip.0001.bmp in the script's folder. Lines without a tab or the .bmp ending
        // are passed over.
        const size_t tab = line.rfind('\t');
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ".bmp") == 0 &&
            tab != std::string::npos) {
            EXPECT_TRUE(fs::exists(folder + "/" + line.substr(tab + 1))) << line;
            ++listed;
        }
    }
    // With no bitmap listed, the loop would have checked nothing and the test would pass without
    // proof.
    EXPECT_GT(listed, 0);
}

}  // namespace

// Runs the same clip and settings first through the window and then through the batch program, and
// compares file names and bytes. Two step settings are used, since they give different counts from
// one clip: 4 subpictures for step 0 and 2 for step 2.
TEST(WindowRun, StartToTheSoundWritesWhatTheBatchWrites)
{
    for (int step : {0, 2}) {
        SettingsOnDisk disk;
        fixtures::TempDir out;
        const std::string& clip = fixtures::CachedDvClip(ThreeScenes());
        ASSERT_FALSE(clip.empty());
        {
            Window window;
            // Set once the window exists and before START, so this run uses the step; the same
            // settings are saved for the batch below.
            g_pSettings->step = step;
            ReadyToStart(window, clip, out.file("Trip.sst"));
            window.clickStart();
            EXPECT_EQ(window.dlg.m_btnStart->text(), "&S T O P");
            EXPECT_FALSE(window.dlg.m_btnPrev->isEnabled());
            EXPECT_FALSE(window.dlg.m_btnExit->isEnabled());
            ASSERT_TRUE(window.waitForSound());
            EXPECT_EQ(window.soundRequests, 1);
            // The sound is requested only when the job is already gone, so the buttons can be
            // checked at once without another wait.
            EXPECT_EQ(window.dlg.m_pJob, nullptr);
            EXPECT_EQ(window.dlg.m_btnStart->text(), "&S T A R T");
            EXPECT_EQ(window.dlg.m_btnStart->m_bOn, 0);
            EXPECT_TRUE(window.dlg.m_btnPrev->isEnabled());
            EXPECT_TRUE(window.dlg.m_btnExit->isEnabled());
            const std::string expected = step == 0 ? "4" : "2";
            EXPECT_EQ(SummaryText(window.dlg, summary::kSubpicturesText), expected)
                << "subpictures, step " << step;
            EXPECT_EQ(window.dlg.m_editFrame->text(), "64") << "the last frame";
            EXPECT_EQ(window.dlg.m_preview->Frame(), 64u);
            EXPECT_TRUE(disk.boxes.numbers().empty());
        }
        const auto fromWindow = FilesOf(out.path());
        for (const auto& [name, bytes] : fromWindow) {
            // The batch writes to the same path, so that names match. The window's files must go
            // first, or a file the batch failed to write would still be found and compare equal.
            fs::remove(out.file(name));
        }
        // The batch is another process and cannot see g_pSettings; it reads this file through
        // --settings.
        disk.settings->saveSettings();
        QProcess batch;
        batch.start(QStringLiteral(ORLECTO_BATCH_PATH),
                    {QStringLiteral("--quiet"), QStringLiteral("--settings"),
                     QString::fromStdString(disk.file), QString::fromStdString(clip),
                     QString::fromStdString(out.file("Trip.sst"))});
        ASSERT_TRUE(batch.waitForFinished(120000));
        ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
        const auto fromBatch = FilesOf(out.path());
        EXPECT_EQ(fromWindow.size(), fromBatch.size()) << "step " << step;
        EXPECT_TRUE(fromWindow == fromBatch) << "step " << step;
    }
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Only the filter below changes this, on the thread that paints, so it needs no lock.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint and 0 for anything else. Returning false lets the
        // event go on to the widget, which still paints.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The job asks for every subpicture's frame to be shown, here for nearly
// each of the clip's frames; the preview shows at most one every interval,
// and the last one at the end, as a preview made for that frame shows it.
TEST(WindowRun, ThePreviewShowsAFewOfTheFramesAskedForAndTheLastAtTheEnd)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    const std::string clip = out.file("every-frame-a-second.avi");
    constexpr uint32_t kFrames = 1500;
    // The last argument makes each frame a second later than the one before, so nearly every frame
    // starts a subpicture and asks to be shown.
    ASSERT_TRUE(fixtures::SparseDvClip().Write(clip, kFrames, {2004, 3, 2, 9, 10, 0, 0, 0}, 1));
    Window window;
    g_pSettings->step = 0;
    ReadyToStart(window, clip, out.file("Trip.sst"));
    PaintCounter counter;
    window.dlg.m_preview->installEventFilter(&counter);
    QElapsedTimer run;
    run.start();
    window.clickStart();
    ASSERT_TRUE(window.waitForSound());
    const int64_t elapsedMs = run.elapsed();
    // Counting ends with the clock, so the paints and the elapsed time cover the same run.
    window.dlg.m_preview->removeEventFilter(&counter);

    // The 2 allows for a paint at the very start and the one at the end. With an interval of 100
    // ms, say, a run of 950 ms could paint 9 + 2 = 11 times.
    EXPECT_LE(counter.paints, elapsedMs / CMainDlg::kJobPreviewIntervalMs + 2)
        << kFrames << " frames asked for in " << elapsedMs << " ms";
    EXPECT_GE(counter.paints, 1);
    // A run that would begin on the clip's last frame is never written: the
    // last subpicture is the one of the frame before it.
    const uint32_t last = kFrames - 2;
    // Frames 0 to 1498 give one subpicture each, 1499 in all; frame 1499 gives none.
    EXPECT_EQ(Subpictures(window.dlg), static_cast<int>(kFrames - 1));
    EXPECT_EQ(window.dlg.m_editFrame->text(), QString::number(last));
    EXPECT_EQ(window.dlg.m_slider->value(), static_cast<int>(last));
    ASSERT_EQ(window.dlg.m_preview->Frame(), last);
    CPreviewWnd fresh(*g_pSettings);
    // The images are compared pixel by pixel, so both previews need the same size.
    fresh.resize(window.dlg.m_preview->size());
    fresh.SetSource(&g_pSettings->clip, last);
    const QImage expected = fresh.grab().toImage();
    EXPECT_TRUE(window.dlg.m_preview->grab().toImage() == expected) << "the last frame is drawn";
}

TEST(WindowRun, StopMidRunLeavesAWholeScript)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    const std::string clip = LongClip(out);
    ASSERT_FALSE(clip.empty());
    Window window;
    g_pSettings->step = 0;
    ReadyToStart(window, clip, out.file("Trip.sst"));
    window.clickStart();
    // Waiting for three subpictures makes sure the script has bitmaps to check and that the press
    // below meets a running job.
    ASSERT_TRUE(WaitUntil([&] { return Subpictures(window.dlg) >= 3; }));
    window.clickStart();  // STOP
    EXPECT_EQ(window.dlg.m_btnStart->m_bOn, 0) << "the stopping press shows the off colours";
    window.clickStart();  // once more while stopping: harmless
    ASSERT_TRUE(window.waitForSound());
    // Lets events still queued after the sound arrive, so a second sound caused by the extra press
    // would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.soundRequests, 1);
    EXPECT_EQ(window.dlg.m_pJob, nullptr);
    // Fewer than one subpicture for each of the 30000 frames: the run was cut short and did not
    // just reach its end.
    EXPECT_LT(Subpictures(window.dlg), 25 * 60 * 20);
    ExpectWholeScript(out.path(), "Trip.sst");
}

TEST(WindowRun, ClosingDuringARunEndsTheJobFirst)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    const std::string clip = LongClip(out);
    ASSERT_FALSE(clip.empty());
    Window window;
    ReadyToStart(window, clip, out.file("Trip.sst"));
    window.clickStart();
    ASSERT_TRUE(WaitUntil([&] { return Subpictures(window.dlg) >= 2; }));
    // close() only asks here: the window stays up while the job is ending and hides itself
    // afterwards, which the next two checks see in that order. A run ended this way plays no
    // sound.
    window.dlg.close();
    EXPECT_TRUE(window.dlg.isVisible()) << "waits for the job";
    ASSERT_TRUE(WaitUntil([&] { return !window.dlg.isVisible(); }));
    EXPECT_EQ(window.dlg.m_pJob, nullptr);
    EXPECT_EQ(window.soundRequests, 0);
    ExpectWholeScript(out.path(), "Trip.sst");
}

TEST(WindowRun, EscapeDuringARunDoesNothing)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    const std::string clip = LongClip(out);
    ASSERT_FALSE(clip.empty());
    Window window;
    ReadyToStart(window, clip, out.file("Trip.sst"));
    window.clickStart();
    ASSERT_TRUE(WaitUntil([&] { return Subpictures(window.dlg) >= 2; }));
    QTest::keyClick(&window.dlg, Qt::Key_Escape);
    // Three more subpictures than were shown just after the key are needed, since a single one
    // could be a report already on its way when Escape was pressed.
    const int before = Subpictures(window.dlg);
    ASSERT_TRUE(WaitUntil([&] { return Subpictures(window.dlg) >= before + 3; }))
        << "the run goes on";
    EXPECT_TRUE(window.dlg.isVisible());
    EXPECT_NE(window.dlg.m_pJob, nullptr);
    // Stops the long run, so that the test does not leave its job working when the window is
    // destroyed.
    window.clickStart();
    ASSERT_TRUE(WaitUntil([&] { return window.dlg.m_pJob == nullptr; }));
    EXPECT_TRUE(window.dlg.isVisible());
}

// The line under the counters after each way a run ends, with what an
// earlier run left in the folder.
TEST(WindowRun, TheSummaryPageSaysHowTheRunEnded)
{
    SettingsOnDisk disk;
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes());
    ASSERT_FALSE(clip.empty());
    {
        fixtures::TempDir out;
        // The clip has only 65 frames, so the run cannot reach number 99 and overwrite this file.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // START.
        std::ofstream(out.file("Trip.0099.bmp")) << "old";
        Window window;
        ReadyToStart(window, clip, out.file("Trip.sst"));
        window.clickStart();
        ASSERT_TRUE(window.waitForSound());
        const std::string line = SummaryText(window.dlg, summary::kRunEndText);
        EXPECT_EQ(line.substr(0, 10), "Finished: ") << line;
        // The text fixes all but the last digit of the time, so a run of ten seconds or more fails
        // here.
        EXPECT_NE(line.find(" subpictures in 00:00:0"), std::string::npos) << line;
        EXPECT_NE(line.find("\n1 bitmap named Trip.NNNN.bmp from an earlier run is left in the "
                            "folder"),
                  std::string::npos)
            << line;
    }
    {
        fixtures::TempDir out;
        const std::string longClip = LongClip(out);
        Window window;
        ReadyToStart(window, longClip, out.file("Trip.sst"));
        window.clickStart();
        EXPECT_EQ(SummaryText(window.dlg, summary::kRunEndText), "");
        ASSERT_TRUE(WaitUntil([&] { return Subpictures(window.dlg) >= 2; }));
        window.clickStart();
        ASSERT_TRUE(WaitUntil([&] { return window.dlg.m_pJob == nullptr; }));
        const std::string line = SummaryText(window.dlg, summary::kRunEndText);
        // Timecode and count are read after the job has gone, when neither moves any more, and
        // must match the end line exactly.
        const std::string expected = "Stopped at " + window.dlg.m_strTimecode.toStdString() +
                                     ": " + SummaryText(window.dlg, summary::kSubpicturesText);
        EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
        EXPECT_TRUE(line.ends_with(" subpictures written")) << line;
    }
    {
        fixtures::TempDir out;
        Window window;
        ReadyToStart(window, clip, out.file("Trip.sst"));
        // A folder taken away under the page: the script cannot be created.
        fs::remove_all(out.path());
        window.clickStart();
        ASSERT_TRUE(WaitUntil([&] { return window.dlg.m_pJob == nullptr; }));
        const std::string line = SummaryText(window.dlg, summary::kRunEndText);
        EXPECT_EQ(line.substr(0, 8), "Failed: ") << line;
        EXPECT_NE(line.find("No such file or directory"), std::string::npos) << line;
        // The boxes are collected for all three runs and not cleared between them, so a count of 1
        // also shows that the finished and the stopped run raised none.
        EXPECT_EQ(disk.boxes.numbers().size(), 1u);
    }
}

// A failure in a deep folder outgrows the end line's two lines: the line
// shows its start and its reason with the middle left out, and the whole text
// is its tool tip and accessible name.
TEST(WindowRun, ALongEndLineShowsItsStartAndReasonAndIsWholeInItsTip)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    const fs::path deep = fs::path(out.path()) / std::string(60, 'd') / std::string(60, 'e');
    ASSERT_TRUE(fs::create_directories(deep));
    Window window;
    ReadyToStart(window, fixtures::CachedDvClip(ThreeScenes()), (deep / "Trip.sst").string());
    // The folder has to exist while the target is chosen and be gone before START, so that the
    // failure comes from the run itself.
    fs::remove_all(deep);
    window.clickStart();
    ASSERT_TRUE(WaitUntil([&] { return window.dlg.m_pJob == nullptr; }));
    auto* label = qobject_cast<QLabel*>(
        FindControl(*window.dlg.m_pageSummary.window(), summary::kRunEndText));
    ASSERT_NE(label, nullptr);
    const QString whole = label->toolTip();
    EXPECT_TRUE(whole.startsWith(QStringLiteral("Failed: "))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QString::fromStdString(deep.string()))) << whole.toStdString();
    EXPECT_EQ(label->accessibleName(), whole);
    const QString shown = label->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Failed: "))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("No such file or directory"))) << shown.toStdString();
    // U+2026 is the ellipsis that stands for the part left out of the middle.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    const QRect room = label->contentsRect();
    // The height the text needs at the label's own width must fit inside it, or the reason at the
    // end would be cut off.
    EXPECT_LE(label->heightForWidth(room.width()), room.height()) << shown.toStdString();
}

TEST(WindowRun, AThreadThatCannotStartShowsError108AndStaysIdle)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    ReadyToStart(window, fixtures::CachedDvClip(ThreeScenes()), out.file("Trip.sst"));
    // The window calls this starter in place of the usual one; false means that no thread was
    // started, so no message will ever come to end the run. The window has to undo its running
    // state within the press itself, which is why nothing below waits.
    window.dlg.SetJobStarter([](CProcessing&) { return false; });
    window.clickStart();
    EXPECT_EQ(disk.boxes.numbers(), std::vector<int>{kStringNoMemory});
    EXPECT_EQ(window.dlg.m_pJob, nullptr);
    EXPECT_EQ(window.dlg.m_btnStart->text(), "&S T A R T");
    EXPECT_EQ(window.dlg.m_btnStart->m_bOn, 0);
    EXPECT_TRUE(window.dlg.m_btnPrev->isEnabled());
    EXPECT_TRUE(window.dlg.m_btnExit->isEnabled());
    EXPECT_EQ(window.soundRequests, 0);
}

TEST(JobReports, KeepsTheLatestOfEachAndAFrameToShowOnce)
{
    QObject receiver;
    JobReports reports(&receiver);
    // For 100 frames the valid positions are 0 to 99, so the report of frame 100 below is dropped
    // and position stays at 4.
    reports.reset(100);
    // In a position report the second argument says whether to show the frame and the third is the
    // frame. Frame 3 asks to be shown and frame 4 does not, so take() gives position 4 but
    // frameToShow 3.
    reports.post(WM_SCAN_POSITION, 1, 3);
    reports.post(WM_SCAN_ELAPSED, 1234, 3);
    reports.post(WM_SCAN_POSITION, 0, 4);
    reports.post(WM_SUBPICTURE_DONE, 2, 0);
    reports.post(WM_SCAN_POSITION, 0, 100);  // one past the last frame
    JobReport taken = reports.take();
    EXPECT_EQ(taken.position, 4u);
    EXPECT_EQ(taken.frameToShow, 3u);
    EXPECT_EQ(taken.subpicture, 2);
    EXPECT_EQ(taken.startClock, 1234u);

    reports.post(WM_SCAN_POSITION, 0, 5);
    taken = reports.take();
    EXPECT_EQ(taken.position, 5u);
    EXPECT_EQ(taken.frameToShow, std::nullopt) << "a frame is shown once";
    EXPECT_EQ(taken.subpicture, std::nullopt);
}

TEST(JobReports, OneWakeUpAtATimeAndTheEndAfterIt)
{
    struct Receiver : QObject {
        std::vector<int> types;
        bool event(QEvent* e) override
        {
            // Records the order in which events arrive; returning true marks them as handled.
            types.push_back(e->type());
            return true;
        }
    } receiver;
    JobReports reports(&receiver);
    reports.reset(100);
    // A hundred reports are posted with no take() between them, yet only the first may queue an
    // event. Otherwise a fast job would flood the window's queue.
    for (int frame = 0; frame < 50; ++frame) {
        reports.post(WM_SCAN_POSITION, 0, frame);
        reports.post(WM_SCAN_ELAPSED, 1, frame);
    }
    reports.post(WM_SCAN_FINISHED, 0, 0);
    // Delivers the queued events at once on this thread, so the test needs no event loop.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.types,
              (std::vector<int>{JobReports::kJobReportsReady, static_cast<int>(WM_SCAN_FINISHED)}));
    // The end message does not discard the last reports; they can still be taken after it.
    EXPECT_EQ(reports.take().position, 49u);
}

TEST(JobReports, AWindowBusyShowingIsWokenOnlyWhenItAsksAgain)
{
    struct Receiver : QObject {
        int wakeUps = 0;
        bool event(QEvent* e) override
        {
            wakeUps += e->type() == JobReports::kJobReportsReady;
            return true;
        }
    } receiver;
    JobReports reports(&receiver);
    reports.reset(100);
    reports.post(WM_SCAN_POSITION, 0, 1);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.wakeUps, 1);
    EXPECT_EQ(reports.take().position, 1u);

    reports.post(WM_SCAN_POSITION, 0, 2);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.wakeUps, 1) << "still busy";
    // A true result posts no event of its own, as the final count of 2 shows. The caller must take
    // the reports and call rearm() again until it gives false; only then does the next post wake
    // the window.
    EXPECT_TRUE(reports.rearm()) << "a report is waiting";
    EXPECT_EQ(reports.take().position, 2u);
    EXPECT_FALSE(reports.rearm()) << "nothing waiting: idle";

    reports.post(WM_SCAN_POSITION, 0, 3);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.wakeUps, 2);
}

TEST(WindowRun, ADraggedFrameStaysUntilTheJobAsksForAnother)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(ThreeScenes())));
    // The job's reports as its thread posts them.
    dlg.m_reports.reset(65);
    dlg.m_reports.post(WM_SCAN_POSITION, 1, 10);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_preview->Frame() == 10u; }));

    // Position and SliderMove together act as a drag by the user. The preview is checked with no
    // event processing between, so it must follow within the call.
    dlg.m_slider->setSliderPosition(40);
    dlg.m_slider->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(dlg.m_preview->Frame(), 40u) << "the dragged frame at once";

    // With 0 as second argument the job only reports where it is: slider and frame box follow, the
    // preview does not.
    dlg.m_reports.post(WM_SCAN_POSITION, 0, 11);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_slider->value() == 11; }))
        << "slider and boxes back with the job";
    EXPECT_EQ(dlg.m_editFrame->text(), "11");
    EXPECT_EQ(dlg.m_preview->Frame(), 40u) << "the preview keeps the dragged frame";

    dlg.m_reports.post(WM_SCAN_POSITION, 1, 12);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_preview->Frame() == 12u; }));
    // Later refreshes do not show an old request again.
    dlg.m_slider->setSliderPosition(30);
    dlg.m_slider->triggerAction(QAbstractSlider::SliderMove);
    dlg.m_reports.post(WM_SUBPICTURE_DONE, 3, 0);
    dlg.m_reports.post(WM_SCAN_POSITION, 0, 13);
    // Slider value 13 proves that the window has handled these reports; checked earlier, a preview
    // still on 30 would say nothing.
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_slider->value() == 13; }));
    EXPECT_EQ(dlg.m_preview->Frame(), 30u);
}

// A frame the preview cannot read, shown at the job's request while the job
// runs: the window repaints often meanwhile, and the frame is read once, so
// one box is shown, not one for each repaint.
TEST(WindowRun, AnUnreadableFrameDuringARunGivesOneBox)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    const std::string clip = disk.dir.file("cut.avi");
    // The clip is cut short below, so the test works on a copy; the cached file is shared with
    // other tests.
    fs::copy_file(fixtures::CachedDvClip(ThreeScenes()), clip);
    ASSERT_TRUE(window.openClip(clip));
    const auto cut = g_pSettings->clip.FramePosition(40);
    ASSERT_TRUE(cut);
    // Cutting the file where frame 40 begins leaves frames 0 to 39 whole, so frame 50 cannot be
    // read. This comes after opening, so the window still counts all 65 frames.
    fs::resize_file(clip, *cut);
    // Only boxes raised from here on are to count.
    disk.boxes.clear();

    dlg.m_reports.reset(65);
    dlg.m_reports.post(WM_SCAN_POSITION, 1, 50);
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_preview->Frame() == 50u; }));
    for (int report = 0; report < 30; ++report) {
        // Moves through positions 51 to 60 without asking for a frame, while Repaint and the short
        // wait let the window paint again and again.
        dlg.m_reports.post(WM_SCAN_POSITION, 0, 51 + report % 10);
        dlg.m_preview->Repaint();
        QTest::qWait(2);
    }
    dlg.m_reports.post(WM_SCAN_POSITION, 1, 50);
    // The preview is on frame 50 already and cannot show that the request arrived. The slider can:
    // the loop left it at 51 + 29 % 10 = 60.
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_slider->value() == 50; }));
    EXPECT_EQ(disk.boxes.numbers().size(), 1u);
}

// After a zoom change the preview's last column and row hold the window's
// background, not what the size before left there.
TEST(WindowZoom, LastColumnAndRowHoldTheBackground)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(ThreeScenes())));
    // Half, full and half again, so the size changes both up and down and leftovers of a larger
    // picture would show.
    for (QPushButton* zoom : {dlg.m_btnHalf, dlg.m_btnFull, dlg.m_btnHalf}) {
        zoom->click();
        // In RGB32 each pixel reads as an opaque QRgb, directly comparable with the palette
        // colour.
        const QImage shown = dlg.m_preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background =
            dlg.m_preview->palette().color(dlg.m_preview->backgroundRole()).rgb();
        // A null image has width 0 and would make right -1.
        ASSERT_FALSE(shown.isNull());
        const int right = shown.width() - 1;
        const int bottom = shown.height() - 1;
        for (int y = 0; y < shown.height(); ++y) {
            ASSERT_EQ(shown.pixel(right, y), background) << "row " << y;
        }
        for (int x = 0; x < shown.width(); ++x) {
            ASSERT_EQ(shown.pixel(x, bottom), background) << "column " << x;
        }
        // One pixel further in, the picture must begin. This keeps the border to a single column
        // and row, and a preview filled with nothing but background fails.
        EXPECT_NE(shown.pixel(right - 1, bottom - 1), background);
    }
}
