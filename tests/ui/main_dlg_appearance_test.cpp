// SPDX-License-Identifier: GPL-3.0-or-later
// The appearance page as the main window's page 2, with a real clip.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "platform/window_messages.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_dlg.h"

using window_test::SettingsOnDisk;
using window_test::Window;

namespace appearance = control_id::appearance_page;

namespace {

// Runs the main window with a real clip and checks that the appearance page, the settings record
// and the preview picture agree. The fixture opens a clip and chooses a target before it goes to
// page 2, because Next stays off without them. The tests then act on the page or the preview and
// compare the page's fields, g_pSettings or a grab of the screen. Positions in the fields are
// frame pixels, whatever the zoom.
QString Field(CMainDlg& dlg, int id)
{
    return ControlText(FindControl(*dlg.m_pageAppearance.window(), id));
}

// What the screen shows of the preview.
QImage Shown(CMainDlg& dlg)
{
    // The grab is taken from the whole window, so the preview's corner has to be given in the
    // window's coordinates.
    const QPoint at = dlg.m_preview->mapTo(&dlg, QPoint(0, 0));
    return dlg.screen()
        ->grabWindow(dlg.winId(), at.x(), at.y(), dlg.m_preview->width(), dlg.m_preview->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class MainWindowAppearance : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(fixtures::DvClipRecipe{})));
        window.dlg.show();
        // Shown reads the screen, so the window has to be on it before a test grabs anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.dlg));
        window.goToPage(1);
        window.chooseTarget(out.file("Trip.sst"));
        window.goToPage(2);
        ASSERT_EQ(window.dlg.m_nPage, 2);
        ASSERT_NE(window.dlg.m_pageAppearance.window(), nullptr);
    }

    // Members are destroyed in reverse order, so the window goes first, while the settings and the
    // output folder still exist.
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
};

TEST_F(MainWindowAppearance, PageTwoIsTheAppearancePageFilledFromTheRecord)
{
    CMainDlg& dlg = window.dlg;
    EXPECT_EQ(Field(dlg, appearance::kXField), QStringLiteral("57"));
    EXPECT_EQ(Field(dlg, appearance::kYField), QStringLiteral("432"));
    EXPECT_EQ(Field(dlg, appearance::kTextColour), QStringLiteral("4"));
    EXPECT_EQ(dlg.m_pageAppearance.window()->parentWidget(), &dlg);
    dlg.m_btnNext->click();
    EXPECT_EQ(dlg.m_pageAppearance.window(), nullptr) << "destroyed when left";
}

TEST_F(MainWindowAppearance, AChangeOnThePageShowsInTheWindowsPreview)
{
    CMainDlg& dlg = window.dlg;
    dlg.m_btnFull->click();
    // Pending paints are done before the first grab; otherwise a late repaint could pass for the
    // effect of the one-line choice.
    QCoreApplication::processEvents();
    const QImage before = Shown(dlg);
    FindControlAs<QRadioButton>(*dlg.m_pageAppearance.window(), appearance::kOneLine)
        ->click();  // one line
    EXPECT_EQ(g_pSettings->lines, 1);
    EXPECT_NE(Shown(dlg), before);
}

TEST_F(MainWindowAppearance, AClickOnThePreviewMovesThePositionFieldsAtEitherZoom)
{
    CMainDlg& dlg = window.dlg;
    dlg.m_btnFull->click();
    QTest::mouseClick(dlg.m_preview, Qt::LeftButton, {}, QPoint(180, 144));
    // The click reaches the page through the event queue, so the fields are read after the events
    // have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(Field(dlg, appearance::kXField), QStringLiteral("180"));
    EXPECT_EQ(Field(dlg, appearance::kYField), QStringLiteral("144"));

    dlg.m_btnHalf->click();  // client 360 x 288: frame pixels are twice the client's
    QTest::mouseClick(dlg.m_preview, Qt::LeftButton, {}, QPoint(90, 216));
    QCoreApplication::processEvents();
    EXPECT_EQ(Field(dlg, appearance::kXField), QStringLiteral("180"));
    EXPECT_EQ(Field(dlg, appearance::kYField), QStringLiteral("432"));

    // Left and shown again, the page is filled anew from the record.
    dlg.m_btnNext->click();
    dlg.m_btnPrev->click();
    // The record holds fractions of the frame, which give the same pixels again: 0.25 of 720 is
    // 180, 0.75 of 576 is 432.
    EXPECT_EQ(Field(dlg, appearance::kXField), QStringLiteral("180"));
    EXPECT_EQ(Field(dlg, appearance::kYField), QStringLiteral("432"));
}

}  // namespace

namespace {

// Not a check: the main window on page 2 at both zooms, for a person to look
// at. Run with --gtest_also_run_disabled_tests; the pictures land in
// $ORLECTO_SHOTS (or /tmp).
TEST_F(MainWindowAppearance, DISABLED_SaveScreenshots)
{
    const QString folder = qEnvironmentVariable("ORLECTO_SHOTS", QStringLiteral("/tmp"));
    CMainDlg& dlg = window.dlg;
    for (QPushButton* zoom : {dlg.m_btnFull, dlg.m_btnHalf}) {
        zoom->click();
        QCoreApplication::processEvents();
        const QString name =
            folder + (zoom == dlg.m_btnFull ? "/main-page2-100.png" : "/main-page2-50.png");
        // QPixmap::save creates no folder, so the one named has to exist. EXPECT lets the second
        // zoom be tried after a failed save.
        EXPECT_TRUE(dlg.grab().save(name)) << name.toStdString();
    }
}

}  // namespace
