// SPDX-License-Identifier: GPL-3.0-or-later
// The source, target and summary pages inside the main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/program_clock.h"
#include "res/control_ids.h"
#include "settings/choices.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/window_test_support.h"
#include "ui/outputs_dlg.h"
#include "ui/summary_page.h"
#include "ui/target_page.h"

namespace fs = std::filesystem;
using window_test::SettingsOnDisk;
using window_test::Window;

namespace summary = control_id::summary_page;
namespace target = control_id::target_page;

namespace {

// One message box the page asked for. Boxes are kept in the order they came, so a test can check
// their number as well as their words.
struct Box {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

// Target chooser and message boxes answered by the test.
struct TargetPageSeams {
    // The hook keeps a pointer to this object, so the object must not be copied or moved and must
    // live as long as the page may raise a message. The tests declare it after the Window and
    // leave it in place.
    explicit TargetPageSeams(CTargetPage& page) : page(page)
    {
        page.SetMessageBox(
            [this](QWidget*, QMessageBox::Icon icon, const QString& caption, const QString& text) {
                boxes.push_back({icon, caption, text});
            });
    }
    // Runs one choice from start to end and tells whether the stored folder or pattern changed.
    // That is not the same as acceptance: choosing the present target again is accepted and still
    // returns false.
    bool choose(const std::string& path)
    {
        // The answer is captured by value because the chooser stays installed in the page after
        // this call returns.
        page.SetFileChooser([path](QWidget*, const QString& start) {
            (void)start;
            return QString::fromStdString(path);
        });
        // Both values are copied before the choice, since the page writes to the same settings
        // object they are compared with.
        const std::string folder = g_pSettings->targetdir;
        const std::string pattern = g_pSettings->pattern;
        page.onChooseTarget();
        // Lets work the page has queued run before the settings are compared.
        QCoreApplication::processEvents();
        return g_pSettings->targetdir != folder || g_pSettings->pattern != pattern;
    }

    CTargetPage& page;
    std::vector<Box> boxes;
};

// Reads a control's text through the window the page has at this moment. A page without a window
// gives an empty string, not a failure, so expect a text that is not empty where the control's
// presence matters.
QString Shown(CPage& page, int id)
{
    return page.window() ? ControlText(FindControl(*page.window(), id)) : QString();
}

void Touch(const std::string& path)
{
    // The temporary stream is closed at the end of this statement, so the file is on disk when the
    // function returns.
    std::ofstream(path) << "x";
}

}  // namespace

TEST(TargetPage, FolderAndPatternOfTheChosenScript)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    window.dlg.ShowPage(1);  // the page alone, without a clip
    TargetPageSeams seams(window.dlg.m_pageTarget);
    struct Row {
        const char* name;
        const char* chosen;
        const char* pattern;
    };
    const Row rows[] = {
        {"script name", "Trip.sst", "Trip"},
        {"no extension", "Trip", "Trip"},
        {"two dots", "trip.day1.sst", "trip.day1"},
    };
    for (const Row& row : rows) {
        // The first two rows both end in the pattern "Trip" in the same folder. Without clearing
        // it, the second choice would change nothing and choose() would return false.
        g_pSettings->pattern.clear();
        // Only the last extension is taken off: "trip.day1.sst" leaves "trip.day1", while "Trip"
        // has none to lose.
        ASSERT_TRUE(seams.choose(out.file(row.chosen))) << row.name;
        EXPECT_EQ(g_pSettings->targetdir, out.path()) << row.name;
        EXPECT_EQ(g_pSettings->pattern, row.pattern) << row.name;
        EXPECT_EQ(Shown(window.dlg.m_pageTarget, target::kFolderField).toStdString(), out.path())
            << row.name;
        EXPECT_EQ(Shown(window.dlg.m_pageTarget, target::kPatternField), row.pattern) << row.name;
    }
    EXPECT_TRUE(seams.boxes.empty()) << "an empty folder is not warned about";

    // The summary page shows the script the job will write.
    window.dlg.HidePage(1);
    // The last row's choice is still stored, so the summary joins the folder, "/", "trip.day1" and
    // ".sst".
    window.dlg.ShowPage(3);
    EXPECT_EQ(Shown(window.dlg.m_pageSummary, summary::kTargetText).toStdString(),
              out.path() + "/trip.day1.sst");
}

TEST(TargetPage, AFolderWithFilesIsWarnedAboutAndTakenAllTheSame)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    // The file must be there before the choice, because the page looks into the folder while it
    // handles the choice.
    Touch(out.file("old.bmp"));
    Window window;
    window.dlg.ShowPage(1);
    TargetPageSeams seams(window.dlg.m_pageTarget);
    // True here shows that the warning does not stop the choice: the folder and pattern are stored
    // although a box was raised.
    ASSERT_TRUE(seams.choose(out.file("Trip.sst")));
    // An assertion, not an expectation, because the lines below index the first box.
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_EQ(seams.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seams.boxes[0].caption, "Warning!");
    EXPECT_EQ(seams.boxes[0].text,
              "Folder not empty!\nAs a result of work of the program very many files will be "
              "created.\nIt is recommended to choose an empty folder or to create new.");
    EXPECT_EQ(g_pSettings->pattern, "Trip");
}

TEST(TargetPage, NamesTheJobCouldNotWriteAreRefusedAndTheOldTargetKept)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    window.dlg.ShowPage(1);
    // From here on the page has to handle its choices with no owner to call on.
    window.dlg.m_pageTarget.m_pOwner = nullptr;
    TargetPageSeams seams(window.dlg.m_pageTarget);
    // A good choice first, so that there is an old target to keep. The folder stays empty, so this
    // raises no warning.
    ASSERT_TRUE(seams.choose(out.file("Trip.sst")));
    // Two names hold a control character and the third is too long at 250 characters, though it is
    // under the usual 255-byte limit of Linux file systems. The refusal therefore has to come from
    // the page's own check.
    for (const std::string& bad :
         {out.file("tab\there.sst"), out.file("line\nfeed.sst"), out.file(std::string(250, 'n'))}) {
        // Emptied each round, so that the count of one below means this name raised the error and
        // nothing else.
        seams.boxes.clear();
        // False means that neither the folder nor the pattern moved. The field is checked
        // separately, as it could show the refused name while the settings kept the old one.
        EXPECT_FALSE(seams.choose(bad));
        ASSERT_EQ(seams.boxes.size(), 1u);
        EXPECT_EQ(seams.boxes[0].caption, "Error!");
        EXPECT_EQ(g_pSettings->pattern, "Trip");
        EXPECT_EQ(Shown(window.dlg.m_pageTarget, target::kPatternField), "Trip");
    }
}

TEST(TargetPage, StepRadiosFollowTheStepAndSetIt)
{
    SettingsOnDisk disk;
    Window window;
    // Looks the button up anew on each call, so no pointer is held while the page is hidden and
    // shown again.
    auto radio = [&window](int id) {
        return qobject_cast<QAbstractButton*>(FindControl(*window.dlg.m_pageTarget.window(), id));
    };
    struct Row {
        int step;
        int checked;  // 0: none
    };
    // Steps 0, 1 and 2 each have a radio. Step 7 has none, and then all three must be unchecked
    // instead of one being picked as a default.
    for (const Row& row : {Row{0, target::kOneSecond}, Row{1, target::kOneMinute},
                           Row{2, target::kOneDay}, Row{7, 0}}) {
        // The step is set while the page is hidden, because showing the page is what brings the
        // radios into line with it.
        g_pSettings->step = row.step;
        window.dlg.ShowPage(1);
        for (int id : {target::kOneSecond, target::kOneMinute, target::kOneDay}) {
            EXPECT_EQ(radio(id)->isChecked(), id == row.checked) << row.step << " " << id;
        }
        window.dlg.HidePage(1);
    }
    // The step is still 7 from the last row, so the page opens with no radio checked and the first
    // click has a real change to make.
    window.dlg.ShowPage(1);
    radio(target::kOneDay)->click();
    EXPECT_EQ(g_pSettings->step, 2);
    radio(target::kOneMinute)->click();
    EXPECT_EQ(g_pSettings->step, 1);
}

TEST(TargetPage, OutputsLineAndItsDialog)
{
    SettingsOnDisk disk;
    Window window;
    CTargetPage& page = window.dlg.m_pageTarget;
    const auto line = [&page] { return Shown(page, 1065); };
    // The number is a set of bits. 6 is 2 + 4, so "spumux, srt"; 64 is iso, which brings dvd with
    // it; 0 and 512 select no known output and fall back to "sst".
    for (const auto& [formats, text] :
         {std::pair{1, "sst"}, std::pair{6, "spumux, srt"}, std::pair{0, "sst"},
          std::pair{64, "dvd, iso"}, std::pair{512, "sst"}}) {
        g_pSettings->formats = formats;
        window.dlg.ShowPage(1);
        EXPECT_EQ(line(), text) << formats;
        window.dlg.HidePage(1);
    }
    // Back to sst alone, so that what the dialog adds can be told apart from what was there.
    g_pSettings->formats = 1;
    window.dlg.ShowPage(1);
    // The button opens the dialog on the settings' choices; OK takes them.
    int opened = 0;
    // The runner stands in for the dialog's modal loop: it works the controls itself and returns
    // the result that the page acts on.
    page.SetOutputsRunner([&opened](COutputsDlg& dialog) {
        ++opened;
        EXPECT_EQ(dialog.formats(), 1);
        qobject_cast<QAbstractButton*>(FindControl(dialog, 1069))->click();  // iso
        // Typed in capitals on purpose: the setting is expected in lower case, "fr".
        FindControlAs<QLineEdit>(dialog, 1072)->setText(QStringLiteral("FR"));
        qobject_cast<QAbstractButton*>(FindControl(dialog, 1))->click();  // OK
        return dialog.result();
    });
    // The runner works synchronously inside this click, so the count and the settings can be
    // checked on the next lines.
    qobject_cast<QAbstractButton*>(FindControl(*page.window(), 1066))->click();
    EXPECT_EQ(opened, 1);
    // One click on iso ends in two new bits, 32 for dvd and 64 for iso, giving 97 with the sst
    // that was already chosen.
    EXPECT_EQ(g_pSettings->formats, 1 | 32 | 64);
    EXPECT_EQ(g_pSettings->dvdlanguage, "fr");
    EXPECT_EQ(line(), "sst, dvd, iso");
    // Cancel leaves everything as it was.
    page.SetOutputsRunner([](COutputsDlg& dialog) {
        // Something is clicked in the dialog before it is rejected, so the test would notice if
        // the dialog's state reached the settings without OK.
        qobject_cast<QAbstractButton*>(FindControl(dialog, 1060))->click();
        return int(QDialog::Rejected);
    });
    page.onOutputsButton();
    EXPECT_EQ(g_pSettings->formats, 1 | 32 | 64);
    EXPECT_EQ(line(), "sst, dvd, iso");
}

// Names that begin with a dot do not count as content, whether file or folder. Any other entry
// does, and a folder that does not exist counts as empty.
TEST(TargetPage, IsFolderEmpty)
{
    fixtures::TempDir dir;
    struct Row {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> folders;
        bool empty;
    };
    const Row rows[] = {
        {"nothing in it", {}, {}, true},
        {"only dot-names", {".hidden", ".x.bmp"}, {".cache"}, true},
        {"one file", {"Trip.sst"}, {}, false},
        {"one folder", {}, {"sub"}, false},
        {"dot-names and a file", {".hidden", "a"}, {}, false},
    };
    for (const Row& row : rows) {
        // Each row gets a folder of its own, so one row's files cannot change another row's
        // answer.
        const fs::path folder = fs::path(dir.path()) / row.name;
        fs::create_directory(folder);
        for (const std::string& file : row.files) {
            Touch((folder / file).string());
        }
        for (const std::string& sub : row.folders) {
            fs::create_directory(folder / sub);
        }
        EXPECT_EQ(isFolderEmpty(folder.string()), row.empty) << row.name;
    }
    // This path was never created. Being told it is empty means a target folder still to be made
    // raises no warning.
    EXPECT_TRUE(isFolderEmpty(dir.file("missing")));
}

TEST(SummaryPage, ShowsTheRunBeforeItStarts)
{
    SettingsOnDisk disk;
    Window window;
    const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
    ASSERT_TRUE(window.openClip(clip));
    // Written straight into the settings, without the target page, so the expected path is simply
    // "/video", "/", "Trip" and ".sst" joined.
    g_pSettings->targetdir = "/video";
    g_pSettings->pattern = "Trip";
    struct Row {
        int step;
        const char* text;
    };
    // Step 5 lies outside the three known steps, and its text must be empty, not that of a
    // neighbour.
    for (const Row& row : {Row{0, "1 sec."}, Row{1, "1 min."}, Row{2, "1 day"}, Row{5, ""}}) {
        g_pSettings->step = row.step;
        window.dlg.ShowPage(3);
        CSummaryPage& page = window.dlg.m_pageSummary;
        EXPECT_EQ(Shown(page, summary::kSourceText).toStdString(), clip);
        EXPECT_EQ(Shown(page, summary::kFormatText), "720x576, 25.00 fps (PAL)");
        EXPECT_EQ(Shown(page, summary::kTypeText), "DV Type2");
        EXPECT_EQ(Shown(page, summary::kTargetText), "/video/Trip.sst");
        EXPECT_EQ(Shown(page, summary::kStepText), row.text) << row.step;
        EXPECT_EQ(Shown(page, summary::kOutputsText), "sst");
        // After the first round this also proves that showing the page starts the count again,
        // since the round before left it at 12.
        EXPECT_EQ(Shown(page, summary::kSubpicturesText), "0");
        EXPECT_EQ(Shown(page, summary::kElapsedText), "00:00:00");
        page.onSubpictureDone(12);
        EXPECT_EQ(Shown(page, summary::kSubpicturesText), "12");
        window.dlg.HidePage(3);
    }
}

TEST(SummaryPage, ListsTheChosenOutputs)
{
    SettingsOnDisk disk;
    Window window;
    // 15 is 1 + 2 + 4 + 8, all four script formats. 10 is 2 + 8, so spumux and vtt. 0 is shown as
    // "sst", as on the target page.
    for (const auto& [formats, text] : {std::pair{15, "sst, spumux, srt, vtt"},
                                        std::pair{10, "spumux, vtt"}, std::pair{0, "sst"}}) {
        g_pSettings->formats = formats;
        window.dlg.ShowPage(3);
        EXPECT_EQ(Shown(window.dlg.m_pageSummary, summary::kOutputsText), text) << formats;
        window.dlg.HidePage(3);
    }
}

// The stage line: empty before the run, the scan's share of the frames,
// then each later stage with its own share and time left, while the elapsed
// time goes on.
TEST(SummaryPage, ShowsTheStageItsShareAndTheTimeLeft)
{
    // The share is in thousandths and the time in milliseconds. 250 of 1000 in 60 s makes 240 s in
    // all, so 180 s are left.
    EXPECT_EQ(formatStage("encoding", 250, 60000), "encoding 25.0%, left 00:03:00");
    // With nothing done there is no speed to reckon from, so dashes take the place of a time,
    // whatever has elapsed.
    EXPECT_EQ(formatStage("authoring", 0, 5000), "authoring 0.0%, left --:--:--");
    EXPECT_EQ(formatStage("scanning", 1000, 5000), "scanning 100.0%, left 00:00:00");

    SettingsOnDisk disk;
    Window window;
    g_pSettings->formats = 1 | 64;
    window.dlg.ShowPage(3);
    CSummaryPage& page = window.dlg.m_pageSummary;
    EXPECT_EQ(Shown(page, 1064), "sst, dvd, iso");
    EXPECT_EQ(Shown(page, 1073), "");
    // Puts the start of the scan two seconds back, so the test has an elapsed time without waiting
    // for it.
    page.onScanElapsed(ProgramClockMs() - 2000);
    page.onScanPosition(50, 100);
    // Half done after about two seconds leaves about two more. Only the beginning is compared, so
    // the last digit may vary with the speed of the machine.
    EXPECT_TRUE(Shown(page, 1073).startsWith("scanning 50.0%, left 00:00:0")) << Shown(page, 1073).toStdString();
    page.onJobStage(1, 0);
    EXPECT_EQ(Shown(page, 1073), "encoding 0.0%, left --:--:--");
    // A scan position that arrives after the next stage has begun must not bring the scan's line
    // back.
    page.onScanPosition(60, 100);
    EXPECT_EQ(Shown(page, 1073), "encoding 0.0%, left --:--:--") << "the scan is over";
    page.onJobStage(2, 1000);
    EXPECT_EQ(Shown(page, 1073), "authoring 100.0%, left 00:00:00");
    EXPECT_EQ(Shown(page, 1051), "00:00:02");
    // The outcome replaces the whole stage line, share and time included. The second call shows
    // that the latest outcome wins.
    page.onJobEnded(JobOutcome::Stopped);
    EXPECT_EQ(Shown(page, 1073), "stopped");
    page.onJobEnded(JobOutcome::Finished);
    EXPECT_EQ(Shown(page, 1073), "done");
    window.dlg.HidePage(3);
}

TEST(SummaryPage, FormatElapsed)
{
    struct Row {
        const char* name;
        double seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 3725.9 is 1 h, 2 min and 5.9 s, so "01:02:05". Hours are not
    // folded into days and may take three digits.
    const Row rows[] = {
        {"zero", 0, "00:00:00"},
        {"fraction dropped", 59.99, "00:00:59"},
        {"hours, minutes and seconds", 3725.9, "01:02:05"},
        {"one day", 86400, "24:00:00"},
        {"100 hours", 360000, "100:00:00"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(formatElapsed(row.seconds), row.text) << row.name;
    }
}

TEST(FileChoosers, FiltersKeepTheirLabelsAndMatchAnyCase)
{
    fixtures::TempDir dir;
    auto clips = MakeClipFileDialog(nullptr, QString::fromStdString(dir.path()));
    EXPECT_EQ(clips->nameFilters(),
              (QStringList{"DV clips (*.avi *.dv *.dif *.mov *.mkv)", "All files (*)"}));
    // With this flag unset the patterns ignore case, so *.avi also takes CLIP.AVI.
    EXPECT_FALSE(clips->filter().testFlag(QDir::CaseSensitive));
    EXPECT_EQ(clips->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(clips->directory().absolutePath().toStdString(), dir.path());
    auto scripts = MakeScriptFileDialog(nullptr, QString::fromStdString(dir.path()));
    EXPECT_EQ(scripts->nameFilters(), QStringList{"Subtitle Script File (*.sst)"});
    EXPECT_EQ(scripts->acceptMode(), QFileDialog::AcceptSave);
    // The option must stay off, so that Qt asks before an existing script is overwritten.
    EXPECT_FALSE(scripts->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(FileChoosers, StartInTheStoredFolderWhenItExists)
{
    SettingsOnDisk disk;
    fixtures::TempDir dir;
    Window window;
    QString sourceStart, targetStart;
    // Notes where the chooser would open and returns an empty string, which is how a cancelled
    // choice looks to the page.
    window.dlg.m_pageSource.SetFileChooser([&](QWidget*, const QString& start) {
        sourceStart = start;
        return QString();
    });
    // The stored source is a file, and the chooser starts in its folder. The clip itself is never
    // created: only the folder has to exist.
    g_pSettings->source = dir.file("clip.avi");
    window.dlg.m_pageSource.onChooseSource();
    EXPECT_EQ(sourceStart.toStdString(), dir.path());
    g_pSettings->source = "/no/such/folder/clip.avi";
    window.dlg.m_pageSource.onChooseSource();
    EXPECT_EQ(sourceStart, QDir::homePath());

    window.dlg.m_pageTarget.SetFileChooser([&](QWidget*, const QString& start) {
        targetStart = start;
        return QString();
    });
    // Unlike the source, this setting is itself a folder, so it is used whole.
    g_pSettings->targetdir = dir.path();
    window.dlg.m_pageTarget.onChooseTarget();
    EXPECT_EQ(targetStart.toStdString(), dir.path());
    // An empty setting leads to the home folder, just as a missing one does for the source.
    g_pSettings->targetdir.clear();
    window.dlg.m_pageTarget.onChooseTarget();
    EXPECT_EQ(targetStart, QDir::homePath());
}

// Adding an output is a row of the outputs' table and a box of the outputs
// dialog's: each written output has its box, and each box names one.
TEST(OutputsDialog, EveryWrittenOutputHasOneBox)
{
    namespace outputs = control_id::outputs_dialog;
    // Counting instead of searching also catches an output with two boxes, and a box for an output
    // that is not written.
    for (const OutputFormat& format : kOutputFormats) {
        const auto boxes = std::count_if(
            outputs::kOutputBoxes.begin(), outputs::kOutputBoxes.end(),
            [&format](const outputs::OutputBox& box) { return box.name == format.name; });
        EXPECT_EQ(boxes, format.written ? 1 : 0) << format.name;
    }
    // The other direction is needed too: the loop above looks only for names from the table, so a
    // box with an unknown name would pass it unseen.
    for (const outputs::OutputBox& box : outputs::kOutputBoxes) {
        EXPECT_TRUE(std::any_of(kOutputFormats.begin(), kOutputFormats.end(),
                                [&box](const OutputFormat& format) {
                                    return format.written && format.name == box.name;
                                }))
            << box.name;
    }
}

// The source page's facts of a tape in each container: the AVI's format and
// duration, and the container as the type.
TEST(SourcePage, NamesTheContainerOfEveryKindOfClip)
{
    SettingsOnDisk disk;
    Window window;
    fixtures::DvClipRecipe recipe;
    recipe.system = fixtures::DvSystem::Ntsc;
    // The AVI is opened first, and its facts become the measure for the other containers.
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(recipe)));
    CSourcePage& page = window.dlg.m_pageSource;
    EXPECT_EQ(page.m_strType, "DV Type2");
    // Copies, because each clip opened below writes the page's fields again.
    const QString format = page.m_strFormat;
    const QString duration = page.m_strDuration;
    EXPECT_EQ(format, "720x480, 29.97 fps (NTSC)");
    struct Row {
        fixtures::DvContainer container;
        const char* type;
    };
    for (const Row& row : {Row{fixtures::DvContainer::RawDv, "Raw DV"},
                           Row{fixtures::DvContainer::QuickTimeWide, "QuickTime DV"},
                           Row{fixtures::DvContainer::MatroskaLive, "Matroska DV"}}) {
        // The same recipe in another container: the type has to change while format and duration
        // stay equal to the AVI's.
        ASSERT_TRUE(window.openClip(fixtures::CachedClipIn(recipe, row.container))) << row.type;
        EXPECT_EQ(page.m_strType, row.type);
        EXPECT_EQ(page.m_strFormat, format) << row.type;
        EXPECT_EQ(page.m_strDuration, duration) << row.type;
        EXPECT_EQ(g_pSettings->source, fixtures::CachedClipIn(recipe, row.container));
    }
}
