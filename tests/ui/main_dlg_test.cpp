// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the offscreen platform, with real clips.
#include "ui/main_dlg.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>
#include <fstream>

#include "platform/window_messages.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "res/string_table.h"
#include "settings/settings_store.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/window_test_support.h"
#include "ui/color_button.h"

using window_test::SettingsOnDisk;
using window_test::WaitUntil;
using window_test::Window;

namespace source = control_id::source_page;

namespace {

// Drives a whole main window through clips, pages, zoom steps, slider moves and screens, and
// compares its widgets with the settings record. Each test makes a SettingsOnDisk before its
// Window, so the window starts from settings the test controls. The window and the tests share
// g_pSettings, which holds the open clip, its path and the caption's position. Posted messages
// take effect when processEvents runs, so checks come after it. Page 1 needs an open clip and page
// 2 a chosen target, which fixes the order of steps in the page tests.
fixtures::DvClipRecipe PalClip()
{
    return fixtures::DvClipRecipe{};
}

// A recipe is PAL unless told otherwise, so the system is the one field to change. The frame is
// then 480 lines high instead of 576, and 240 at 50 %.
fixtures::DvClipRecipe NtscClip()
{
    fixtures::DvClipRecipe recipe;
    recipe.system = fixtures::DvSystem::Ntsc;
    return recipe;
}

// The bytes this process has read through read system calls so far.
uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    // Each line of the file is a label and a number, such as "rchar: 1234", so one pass of the
    // loop takes one line. rchar counts what read calls return, whether it came from the disk or
    // from the page cache.
    while (io >> name >> value) {
        if (name == "rchar:") {
            return value;
        }
    }
    // Reached when the file cannot be read or has no such line. Two calls then differ by 0, and
    // the drag test fails at its lower limit instead of passing without a count.
    return 0;
}

// Drops the file's pages from the page cache, as after copying a tape;
// only pages on disk can be dropped.
void DropFromCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    // ASSERT leaves this function alone, not the test that called it, and it needs a function that
    // returns void.
    ASSERT_GE(fd, 0) << path;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Renders the widget itself instead of reading the screen, so the picture does not depend on a
// repaint still waiting in the queue. The fixed pixel format lets two pictures be compared with
// ==.
QImage Shown(CPreviewWnd& preview)
{
    return preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(MainWindowStart, SourcePageWithPrevAndNextOffAndTheStoredZoom)
{
    struct Row {
        const char* name;
        // The stored number has the same meaning as m_bHalfScale: 0 is 100 %, 1 is 50 %. With no
        // value nothing is written, and the window must choose 50 % by itself.
        std::optional<int> stored;
        int halfScale;
    };
    const Row rows[] = {
        {"nothing stored: 50 %", std::nullopt, 1},
        {"100 % stored", 0, 0},
        {"50 % stored", 1, 1},
    };
    for (const Row& row : rows) {
        SettingsOnDisk disk;
        if (row.stored) {
            // Written before the window is built, since the window takes its first zoom from the
            // stored value.
            writeIntValue("scale", *row.stored);
        }
        Window window;
        CMainDlg& dlg = window.dlg;
        EXPECT_EQ(dlg.m_nPage, 0) << row.name;
        EXPECT_NE(dlg.m_pageSource.window(), nullptr) << row.name;
        EXPECT_FALSE(dlg.m_btnPrev->isEnabled()) << row.name;
        EXPECT_FALSE(dlg.m_btnNext->isEnabled()) << row.name;
        EXPECT_TRUE(dlg.m_btnExit->isEnabled()) << row.name;
        EXPECT_FALSE(dlg.m_btnStart->isVisible()) << row.name;
        EXPECT_EQ(dlg.m_bHalfScale, row.halfScale) << row.name;
        EXPECT_EQ(dlg.m_btnHalf->isChecked(), row.halfScale == 1) << row.name;
        EXPECT_EQ(dlg.m_btnFull->isChecked(), row.halfScale == 0) << row.name;
        EXPECT_EQ(dlg.m_editTimecode->text(), "00:00:00:00") << row.name;
        EXPECT_EQ(dlg.m_editFrame->text(), "0") << row.name;
        EXPECT_EQ(dlg.windowTitle(), "Orlecto") << row.name;
    }
}

TEST(MainWindowLayout, PreviewSliderWindowHelpAndAboutFollowTheFrameAndZoom)
{
    struct Row {
        const char* name;
        fixtures::DvClipRecipe (*clip)();  // none: no clip
        bool half;
        int w, h;  // the shown frame
    };
    // Without a clip the window is laid out as for a PAL frame, so the first two rows have the
    // same sizes as the PAL rows.
    const Row rows[] = {
        {"no clip at 100 %", nullptr, false, 720, 576},
        {"no clip at 50 %", nullptr, true, 360, 288},
        {"PAL at 100 %", PalClip, false, 720, 576},
        {"PAL at 50 %", PalClip, true, 360, 288},
        {"NTSC at 100 %", NtscClip, false, 720, 480},
        {"NTSC at 50 %", NtscClip, true, 360, 240},
    };
    for (const Row& row : rows) {
        SettingsOnDisk disk;
        Window window;
        CMainDlg& dlg = window.dlg;
        if (row.clip) {
            const std::string& path = fixtures::CachedDvClip(row.clip());
            ASSERT_FALSE(path.empty());
            ASSERT_TRUE(window.openClip(path)) << row.name;
        }
        (row.half ? dlg.m_btnHalf : dlg.m_btnFull)->click();
        EXPECT_EQ(dlg.m_bHalfScale, row.half ? 1 : 0) << row.name;

        const QPoint origin(336, 33);
        // The edge is one pixel wider than the frame on every side: a 720 x 576 frame gives 722 x
        // 578, and the preview sits at (1, 1) inside it.
        EXPECT_EQ(dlg.m_previewEdge->geometry(), QRect(origin, QSize(row.w + 2, row.h + 2)))
            << row.name;
        EXPECT_EQ(dlg.m_preview->geometry(), QRect(1, 1, row.w, row.h)) << row.name;
        // The slider reaches past the frame at both ends. For PAL at 100 % it starts at 327, 9
        // pixels left of the edge, is 742 wide and lies at y = 33 + 576 + 6 = 615.
        const QRect slider = dlg.m_slider->geometry();
        EXPECT_EQ(slider.x(), 327) << row.name;
        EXPECT_EQ(slider.y(), origin.y() + row.h + 6) << row.name;
        EXPECT_EQ(slider.width(), row.w + 22) << row.name;
        // The width follows the frame, 720 + 355 = 1075 at 100 %. The height does so too, but not
        // below 400. The slider's own height depends on the style, so it is measured, not written
        // as a number.
        EXPECT_EQ(dlg.size(), QSize(row.w + 355, std::max(slider.height() + row.h + 78, 400)))
            << row.name;
        // About ends where the edge ends, at 336 + 720 + 2 = 1058 for a frame 720 wide. Help has
        // the same size and stands to its left with a gap of 4 pixels.
        const QRect about = dlg.m_btnAbout->geometry();
        EXPECT_EQ(about.x() + about.width(), origin.x() + row.w + 2) << row.name;
        const QRect help = dlg.m_btnHelp->geometry();
        EXPECT_EQ(help.size(), about.size()) << row.name;
        EXPECT_EQ(help.x(), origin.x() + row.w - 2 - 2 * about.width()) << row.name;
        EXPECT_EQ(help.y(), about.y()) << row.name;
    }
}

TEST(MainWindowLayout, NtscAtHalfScaleIsTheGivenSizeAndKeepsTheWindowHeight)
{
    SettingsOnDisk disk;
    Window window;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(NtscClip())));
    window.dlg.m_btnHalf->click();
    EXPECT_EQ(window.dlg.m_previewEdge->size(), QSize(362, 242));
    // 240 + 78 is 318, so with a slider up to 82 pixels high the sum stays within the least height
    // of 400.
    EXPECT_EQ(window.dlg.height(), 400);
}

TEST(MainWindowZoom, StoredAtTheCloseRequestAndOnEscape)
{
    SettingsOnDisk disk;
    {
        Window window;
        window.dlg.m_btnFull->click();
        window.dlg.close();
        EXPECT_FALSE(window.dlg.isVisible());
    }
    // The fallback 7 is neither zoom, so a value that was not stored fails here instead of looking
    // like a right one.
    EXPECT_EQ(readIntValue("scale", 7), 0);
    {
        Window window;
        // The second window starts from what the first one stored. The change to 50 % below then
        // gives Escape a different value to store.
        EXPECT_EQ(window.dlg.m_bHalfScale, 0);
        window.dlg.m_btnHalf->click();
        QTest::keyClick(&window.dlg, Qt::Key_Escape);
        EXPECT_FALSE(window.dlg.isVisible());
    }
    EXPECT_EQ(readIntValue("scale", 7), 1) << "Escape closes as the close box does";
}

TEST(MainWindowKeys, EnterInAFieldDoesNotEndTheProgram)
{
    SettingsOnDisk disk;
    Window window;
    window.dlg.m_editTimecode->setFocus();
    // A line edit passes both keys on to its parents, so it is the window that must not close on
    // them. Return is the main key, Enter the one on the number pad.
    QTest::keyClick(window.dlg.m_editTimecode, Qt::Key_Return);
    QTest::keyClick(window.dlg.m_editTimecode, Qt::Key_Enter);
    // Runs whatever the keys may have queued, so that a close put off until later would show in
    // the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.dlg.isVisible());
}

TEST(MainWindowPages, NextAndPrevAcrossAllFourPages)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    CMainDlg& dlg = window.dlg;
    // Page, Prev and Next are compared as one value, so a button left in the wrong state fails
    // together with the page it belongs to.
    auto state = [&dlg] {
        return std::tuple(dlg.m_nPage, dlg.m_btnPrev->isEnabled(), dlg.m_btnNext->isEnabled());
    };
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(PalClip())));
    EXPECT_EQ(state(), std::tuple(0, false, true)) << "a clip enables Next";

    dlg.m_btnNext->click();
    EXPECT_EQ(state(), std::tuple(1, true, false)) << "no target stored yet";
    // A page exists while it is shown: leaving it destroys its window, and window() is null until
    // the page comes back.
    EXPECT_EQ(dlg.m_pageSource.window(), nullptr);
    EXPECT_NE(dlg.m_pageTarget.window(), nullptr);

    window.chooseTarget(out.file("Trip.sst"));
    EXPECT_EQ(state(), std::tuple(1, true, true)) << "a target enables Next";

    dlg.m_btnNext->click();
    EXPECT_EQ(state(), std::tuple(2, true, true));
    EXPECT_NE(dlg.m_pageAppearance.window(), nullptr);
    // The cross tells the user that a click places the caption, which works on page 2 alone.
    EXPECT_EQ(dlg.m_preview->cursor().shape(), Qt::CrossCursor);

    dlg.m_btnNext->click();
    EXPECT_EQ(state(), std::tuple(3, true, false)) << "Next never passes the summary page";
    EXPECT_TRUE(dlg.m_btnStart->isVisible());
    // The attribute is set by setCursor and cleared by unsetCursor. It shows that the preview has
    // no cursor of its own, whereas cursor() would answer with the parent's.
    EXPECT_FALSE(dlg.m_preview->testAttribute(Qt::WA_SetCursor)) << "no cross off page 2";

    dlg.m_btnPrev->click();
    EXPECT_EQ(state(), std::tuple(2, true, true));
    EXPECT_FALSE(dlg.m_btnStart->isVisible());
    dlg.m_btnPrev->click();
    dlg.m_btnPrev->click();
    EXPECT_EQ(state(), std::tuple(0, false, true)) << "Prev never passes the source page";

    // A stored target enables Next at once on the target page.
    dlg.m_btnNext->click();
    EXPECT_EQ(state(), std::tuple(1, true, true));
}

TEST(MainWindowPages, SourcePageShownAgainKeepsTheLastClipsFacts)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    const std::string& path = fixtures::CachedDvClip(PalClip());
    ASSERT_TRUE(window.openClip(path));
    dlg.m_btnNext->click();
    dlg.m_btnPrev->click();
    // Fetched after the return to page 0, because the page's first window was destroyed when Next
    // was pressed.
    QWidget* page = dlg.m_pageSource.window();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ControlText(FindControl(*page, source::kPathField)), QString::fromStdString(path));
    EXPECT_EQ(ControlText(FindControl(*page, source::kFormatText)), "720x576, 25.00 fps (PAL)");
    // The test clip has 10 frames, and at 25 a second they last 0.4 seconds.
    EXPECT_EQ(ControlText(FindControl(*page, source::kDurationText)), "00:00:00.400 (10 f)");
    EXPECT_EQ(ControlText(FindControl(*page, source::kTypeText)), "DV Type2");
}

// Whether every pixel of the image has one colour: a preview that shows nothing.
bool OneColour(const QImage& image)
{
    // Compares with the top-left pixel and stops at the first difference. An image without pixels
    // counts as one colour.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

// The reader closes the good clip before it tries the damaged one, so the
// window must show no clip at all: not the old path, facts or frame, and no
// Next that does nothing when pressed.
TEST(MainWindowPages, ADamagedClipAfterAGoodOneShowsNoClip)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    const std::string& good = fixtures::CachedDvClip(PalClip());
    const std::string damaged = disk.dir.file("cut short.avi");
    {
        std::ifstream in(good, std::ios::binary);
        // 4096 bytes keep the start of a real AVI file but cannot hold a whole picture, since one
        // PAL frame takes 144000 bytes.
        std::string head(4096, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the window opens it.
        std::ofstream(damaged, std::ios::binary) << head;
    }
    ASSERT_TRUE(window.openClip(good));
    // Moves off frame 0 first. Otherwise the zero timecode expected after the damaged clip would
    // be there even if nothing had been reset.
    dlg.post(WM_SCAN_POSITION, 1, 5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(OneColour(dlg.m_preview->grab().toImage())) << "the good clip's frame";

    EXPECT_FALSE(window.openClip(damaged));
    EXPECT_FALSE(disk.boxes.numbers().empty()) << "the reader says why";
    QWidget* page = dlg.m_pageSource.window();
    ASSERT_NE(page, nullptr);
    // The field keeps the path that was tried, so the user sees which file failed, while the
    // record's source is empty because no clip is open.
    EXPECT_EQ(ControlText(FindControl(*page, source::kPathField)), QString::fromStdString(damaged));
    for (const int fact : {source::kFormatText, source::kDurationText, source::kTypeText}) {
        EXPECT_EQ(ControlText(FindControl(*page, fact)), QString()) << fact;
    }
    EXPECT_EQ(g_pSettings->source, "");
    EXPECT_FALSE(dlg.m_btnNext->isEnabled());
    // A disabled button ignores click(), so the page must stay 0.
    dlg.m_btnNext->click();
    EXPECT_EQ(dlg.m_nPage, 0);
    EXPECT_EQ(dlg.m_editTimecode->text(), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(dlg.m_preview->size(), QSize(360, 288)) << "the frame of no clip, at 50 %";
    EXPECT_FALSE(dlg.m_preview->isVisible()) << "no frame of a closed clip";

    // The same page pointer serves on, since the window has not left page 0. A good clip must
    // bring back all that the damaged one took away.
    ASSERT_TRUE(window.openClip(good));
    EXPECT_TRUE(dlg.m_preview->isVisible());
    EXPECT_TRUE(dlg.m_btnNext->isEnabled());
    EXPECT_EQ(ControlText(FindControl(*page, source::kPathField)), QString::fromStdString(good));
    EXPECT_EQ(ControlText(FindControl(*page, source::kTypeText)), "DV Type2");
}

TEST(MainWindowPosition, SliderAndBoxesFollowAPositionMessage)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(PalClip())));
    EXPECT_EQ(dlg.m_slider->minimum(), 0);
    // Frames count from 0, so the last of 10 is 9.
    EXPECT_EQ(dlg.m_slider->maximum(), 9);
    EXPECT_EQ(dlg.m_slider->pageStep(), 25);

    // The first number says whether the preview follows: with 0 the boxes and the slider move and
    // the preview keeps its frame, with 1 it shows the new one. The second number is the frame.
    dlg.post(WM_SCAN_POSITION, 0, 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.m_editTimecode->text(), "00:00:00:07");
    EXPECT_EQ(dlg.m_editFrame->text(), "7");
    EXPECT_EQ(dlg.m_slider->value(), 7);
    EXPECT_EQ(dlg.m_preview->Frame(), 0u) << "position only";

    dlg.post(WM_SCAN_POSITION, 1, 8);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.m_preview->Frame(), 8u);

    dlg.post(WM_SCAN_POSITION, 1, 10);  // the frame count: one past the last
    QCoreApplication::processEvents();
    // Frame 10 lies outside 0 to 9, so the message is dropped as a whole: boxes, slider and
    // preview keep 8 and are not moved to the nearest frame.
    EXPECT_EQ(dlg.m_editFrame->text(), "8");
    EXPECT_EQ(dlg.m_slider->value(), 8);
    EXPECT_EQ(dlg.m_preview->Frame(), 8u);
}

TEST(MainWindowPosition, MovingTheSliderShowsThatFrame)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(PalClip())));
    dlg.m_slider->setFocus();
    QTest::keyClick(dlg.m_slider, Qt::Key_Right);
    QTest::keyClick(dlg.m_slider, Qt::Key_Right);
    // One key press is one frame, so two presses lead from 0 to 2, and the preview follows as it
    // does for a drag.
    EXPECT_EQ(dlg.m_preview->Frame(), 2u);
    EXPECT_EQ(dlg.m_editFrame->text(), "2");
    EXPECT_EQ(dlg.m_editTimecode->text(), "00:00:00:02");
}

// A drag of 500 frames over a clip that is not in the page cache, its moves
// coming faster than the window handles its events: the boxes follow every
// move, the preview reads and decodes only the latest frame each time the
// window gets to it (here every 25 moves), and it ends on the drag's last
// frame. Each frame read is 144000 bytes; 500 of them would be 72 MB.
TEST(MainWindowPosition, ADragOverAColdClipShowsTheLatestFrameWithoutABacklog)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    fixtures::DvClipRecipe recipe = PalClip();
    // Long enough for 500 moves to stay inside the clip, whose last frame is 519.
    recipe.scenes[0].frames = 520;
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    ASSERT_TRUE(window.openClip(clip));
    const QImage first = Shown(*dlg.m_preview);  // fonts and all loaded before counting
    DropFromCache(clip);

    // Constants, so that the braces further down can turn them into unsigned numbers; C++ refuses
    // that narrowing for an ordinary int.
    constexpr int kMoves = 500;
    constexpr int kMovesPerTurn = 25;
    const uint64_t before = BytesReadSoFar();
    // While the slider is held down, Qt reports new positions as a drag, so the loop takes the
    // same path as the mouse.
    dlg.m_slider->setSliderDown(true);
    for (int f = 1; f <= kMoves; ++f) {
        dlg.m_slider->setSliderPosition(f);
        // Checked before any events run: the boxes have to follow within the move itself, and the
        // preview alone may lag behind.
        ASSERT_EQ(dlg.m_editFrame->text(), QString::number(f));
        if (f % kMovesPerTurn == 0) {
            QCoreApplication::processEvents();
        }
    }
    dlg.m_slider->setSliderDown(false);
    QCoreApplication::processEvents();
    // Whole frames are counted. The division drops small reads, such as those of the counter file
    // itself, as long as they stay below one frame in total.
    const uint64_t framesRead = (BytesReadSoFar() - before) / 144000;
    EXPECT_GE(framesRead, 1u);
    // 500 moves with a turn every 25 make 20 turns. At one frame a turn that is 20 reads, and 5
    // more are allowed for the end of the drag and other reading, so the limit is 25.
    EXPECT_LE(framesRead, uint64_t{kMoves / kMovesPerTurn + 5});
    EXPECT_EQ(dlg.m_slider->value(), kMoves);
    EXPECT_EQ(dlg.m_preview->Frame(), uint32_t{kMoves});

    const QImage afterDrag = Shown(*dlg.m_preview);
    // The frame number alone does not prove which picture is shown. Frames 499 and 500 are
    // therefore set by hand, and the grab made after the drag must equal the second and differ
    // from the first.
    dlg.m_preview->SetSource(&g_pSettings->clip, kMoves - 1);
    const QImage frameBefore = Shown(*dlg.m_preview);
    dlg.m_preview->SetSource(&g_pSettings->clip, kMoves);
    EXPECT_EQ(afterDrag, Shown(*dlg.m_preview)) << "the drag's last frame is shown";
    EXPECT_NE(afterDrag, frameBefore);
    EXPECT_NE(afterDrag, first);
}

TEST(MainWindowPosition, ASecondClipResetsTheSliderAndTheBoxes)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(PalClip())));
    // Leaves frame 0, so that the zeros expected below come from opening the second clip.
    dlg.post(WM_SCAN_POSITION, 1, 6);
    QCoreApplication::processEvents();
    fixtures::DvClipRecipe longer = NtscClip();
    longer.scenes[0].frames = 40;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(longer)));
    EXPECT_EQ(dlg.m_slider->value(), 0);
    EXPECT_EQ(dlg.m_slider->maximum(), 39);
    EXPECT_EQ(dlg.m_preview->Frame(), 0u);
    // An NTSC frame of 480 lines at the 50 % the window starts with, so the preview has taken the
    // new clip's size as well.
    EXPECT_EQ(dlg.m_preview->height(), 240);
    EXPECT_EQ(dlg.m_editFrame->text(), "0");
    EXPECT_EQ(dlg.m_editTimecode->text(), "00:00:00:00");
}

TEST(MainWindowPosition, AClipTheReaderRefusesLeavesNoClipOpen)
{
    SettingsOnDisk disk;
    fixtures::TempDir dir;
    Window window;
    CMainDlg& dlg = window.dlg;
    const std::string& good = fixtures::CachedDvClip(PalClip());
    // A good clip is open first, so the refusal has to close something and not just leave the
    // window as it was.
    ASSERT_TRUE(window.openClip(good));
    const std::string bad = dir.file("not-a-clip.avi");
    std::FILE* file = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a RIFF file at all", file);
    // Closing writes out the buffered text, so the reader finds it in the file.
    std::fclose(file);
    EXPECT_FALSE(window.openClip(bad));
    // Exactly one box, with this number: a second message for the same refusal would fail too.
    EXPECT_EQ(disk.boxes.numbers(), std::vector<int>{kStringNotDvClip});
    EXPECT_FALSE(g_pSettings->clip.IsOpen());
    EXPECT_EQ(g_pSettings->source, "");
    EXPECT_EQ(ControlText(FindControl(*dlg.m_pageSource.window(), source::kPathField)),
              QString::fromStdString(bad));
    EXPECT_EQ(dlg.m_pageSource.m_strType, "");
    EXPECT_FALSE(dlg.canGoNext());
}

TEST(MainWindowClick, PlacesTheCaptionOnlyOnTheAppearancePageAndInsideThePreview)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(PalClip())));
    dlg.m_btnFull->click();  // client 720 x 576
    auto click = [&dlg](int x, int y) {
        // The message carries x as an unsigned number, so -1 travels as the largest value there
        // is. The row to the left of the preview checks that it is not taken for a place inside.
        dlg.post(WM_PREVIEW_CLICK, static_cast<uintptr_t>(x), y);
        QCoreApplication::processEvents();
        return std::pair(g_pSettings->x, g_pSettings->y);
    };
    const std::pair<double, double> before(g_pSettings->x, g_pSettings->y);
    EXPECT_EQ(click(360, 288), before) << "page 0";

    window.goToPage(1);
    window.chooseTarget(out.file("Trip.sst"));
    window.goToPage(2);
    ASSERT_EQ(dlg.m_nPage, 2);
    struct Row {
        const char* name;
        int x, y;
        // Where the click must put the caption, as fractions of the frame. No value means the
        // click is ignored and the old position stays.
        std::optional<std::pair<double, double>> placed;
    };
    // At 720 x 576 the pixels run from 0 to 719 and from 0 to 575, so x = 720 is the first one
    // outside. A position is pixel / size: 360 / 720 = 0.5, and the last pixel gives just under 1.
    const Row rows[] = {
        {"middle", 360, 288, std::pair(0.5, 0.5)},
        {"top-left corner", 0, 0, std::pair(0.0, 0.0)},
        {"last pixel", 719, 575, std::pair(719.0 / 720, 575.0 / 576)},
        {"right edge", 720, 100, std::nullopt},
        {"bottom edge", 100, 576, std::nullopt},
        {"left of it", -1, 100, std::nullopt},
    };
    for (const Row& row : rows) {
        // Read before the click and anew for each row, since an accepted row changes what the next
        // ignored one has to keep.
        const std::pair<double, double> old(g_pSettings->x, g_pSettings->y);
        EXPECT_EQ(click(row.x, row.y), row.placed.value_or(old)) << row.name;
    }

    // A real click on the preview goes the same way.
    QTest::mouseClick(dlg.m_preview, Qt::LeftButton, {}, QPoint(180, 144));
    QCoreApplication::processEvents();
    // 180 / 720 and 144 / 576 are both 0.25.
    EXPECT_EQ(std::pair(g_pSettings->x, g_pSettings->y), std::pair(0.25, 0.25));

    window.goToPage(3);
    // (10, 10) is inside the preview, so it is the page that makes the click count for nothing.
    EXPECT_EQ(click(10, 10), std::pair(0.25, 0.25)) << "page 3";
}

// On each screen the window stays inside the available area when a clip or
// the zoom grows it; where 100 % cannot fit, it is off and says why.
TEST(MainWindowScreen, TheWindowStaysOnTheScreenItIsOn)
{
    SettingsOnDisk disk;
    for (QScreen* screen : QGuiApplication::screens()) {
        Window window;
        CMainDlg& dlg = window.dlg;
        const QRect area = screen->availableGeometry();
        dlg.windowHandle()->setScreen(screen);
        // Most of it on this screen, to grow past its right and bottom edges.
        dlg.move(area.center().x() - 100, area.bottom() - 150);
        QCoreApplication::processEvents();
        // The sizes below belong to this screen, so the test stops if the window did not get
        // there.
        ASSERT_EQ(dlg.screen(), screen);
        ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(PalClip())));
        dlg.m_btnFull->click();
        // The title bar and borders that the platform adds. They take up room on the screen but
        // are not part of the window's own size.
        const QSize decoration = dlg.frameGeometry().size() - dlg.size();
        // The same sums as in the layout test, plus the decoration. The width alone is 720 + 355 =
        // 1075, so a screen 1024 wide cannot take 100 %.
        const bool fullFits = 720 + 355 + decoration.width() <= area.width() &&
                              std::max(576 + 78 + dlg.m_slider->height(), 400) +
                                      decoration.height() <=
                                  area.height();
        const std::string where = screen->name().toStdString();
        EXPECT_EQ(dlg.m_btnFull->isEnabled(), fullFits) << where;
        // Where 100 % does not fit, the button is off, the click above does nothing and the window
        // stays at 50 %.
        EXPECT_EQ(dlg.m_bHalfScale, fullFits ? 0 : 1) << where;
        EXPECT_EQ(dlg.m_btnFull->toolTip().contains(QLatin1String("does not fit")), !fullFits)
            << where;
        EXPECT_TRUE(area.contains(dlg.frameGeometry()))
            << where << ": " << dlg.frameGeometry().x() << "," << dlg.frameGeometry().y() << " "
            << dlg.frameGeometry().width() << "x" << dlg.frameGeometry().height();
    }
}
