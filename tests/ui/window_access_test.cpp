// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the main window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "platform/window_messages.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/window_test_support.h"
#include "ui/color_button.h"

using window_test::SettingsOnDisk;
using window_test::Window;

namespace source = control_id::source_page;

namespace {

// Reads and operates the main window through Qt's accessibility interfaces, as a screen reader
// would, and compares the result with the window's own state. Each test sets up its settings
// before the window and then opens a generated DV clip, so the preview controls have frames to
// work on. Look gathers what a control reports about itself; text fields, sliders and actions are
// also reached through their specialised interfaces. Posted messages and accessibility actions are
// followed by a round of event processing before the results are checked.
struct Seen {
    QString name;
    QAccessible::Role role;
    QString value;
};

Seen Look(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // A missing control or interface gives empty texts and no role, so the comparison in the test
    // fails instead of a null pointer being followed.
    if (face == nullptr) {
        return {};
    }
    QString value = face->text(QAccessible::Value);
    return {face->text(QAccessible::Name), face->role(), value};
}

}  // namespace

TEST(WindowAccess, EveryControlHasItsNameRoleAndText)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(fixtures::DvClipRecipe{})));
    // The message is only queued; processEvents() delivers it. Position 3 then has to appear in
    // three places: timecode 00:00:00:03, frame box 3 and slider value 3.
    dlg.post(WM_SCAN_POSITION, 1, 3);
    QCoreApplication::processEvents();
    struct Row {
        const char* name;
        QWidget* widget;
        QString accessibleName;
        QAccessible::Role role;
        QString value;  // for the boxes
    };
    // The widget pointers are copied when the table is built, so it has to come after the window
    // exists. Names are compared exactly, including the leading space of " << Prev".
    const Row rows[] = {
        {"Prev", dlg.m_btnPrev, " << Prev", QAccessible::Button, {}},
        {"Next", dlg.m_btnNext, "Next >>", QAccessible::Button, {}},
        {"Exit", dlg.m_btnExit, "Exit", QAccessible::Button, {}},
        {"Help", dlg.m_btnHelp, "Help", QAccessible::Button, {}},
        {"About", dlg.m_btnAbout, "About...", QAccessible::Button, {}},
        // Push-like radios are still radio buttons.
        {"100%", dlg.m_btnFull, "100%", QAccessible::RadioButton, {}},
        {"50%", dlg.m_btnHalf, "50%", QAccessible::RadioButton, {}},
        {"START", dlg.m_btnStart, "S T A R T", QAccessible::Button, {}},
        {"preview", dlg.m_preview, "Preview", QAccessible::Client, {}},
        {"timecode", dlg.m_editTimecode, "Clips timecode", QAccessible::EditableText,
         "00:00:00:03"},
        {"frames", dlg.m_editFrame, "Frames", QAccessible::EditableText, "3"},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.widget, nullptr) << row.name;
        const Seen seen = Look(row.widget);
        if (!row.accessibleName.isNull()) {
            EXPECT_EQ(seen.name, row.accessibleName) << row.name;
        }
        EXPECT_EQ(seen.role, row.role) << row.name;
        // A null string means "do not compare", which is how the button rows skip the value. An
        // empty but non-null string would be compared.
        if (!row.value.isNull()) {
            EXPECT_EQ(seen.value, row.value) << row.name;
        }
    }
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(dlg.m_slider);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), "Preview slider");
    // The slider's position is read as a number from its value interface, not as text through
    // Look.
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 3);

    // The START/STOP button's name follows its text.
    window.goToPage(1);
    window.chooseTarget(out.file("a.sst"));
    window.goToPage(3);
    // The caption is set by hand, so no run has to be started. The ampersand marks the shortcut
    // key and is not part of the name: "&S T O P" is read as "S T O P".
    dlg.m_btnStart->setText("&S T O P");
    EXPECT_EQ(Look(dlg.m_btnStart).name, "S T O P");
}

TEST(WindowAccess, PageTextsAreReadable)
{
    SettingsOnDisk disk;
    Window window;
    const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
    ASSERT_TRUE(window.openClip(clip));
    QWidget* page = window.dlg.m_pageSource.window();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Look(FindControl(*page, source::kChooseButton)).name, "Source AVI ...");
    // A static text has its own content as its name, so this also checks the format found in the
    // clip.
    EXPECT_EQ(Look(FindControl(*page, source::kFormatText)).name, "720x576, 25.00 fps (PAL)");
    QAccessibleInterface* path =
        QAccessible::queryAccessibleInterface(FindControl(*page, source::kPathField));
    ASSERT_NE(path, nullptr);
    // The end offset is exclusive, so 0 to characterCount() covers the whole path, which must
    // equal the clip's path without shortening.
    EXPECT_EQ(path->textInterface()->text(0, path->textInterface()->characterCount()),
              QString::fromStdString(clip));
}

// What a screen reader does to the controls, it does through their
// interfaces, which click nothing and trigger no slider action: checking 100 %
// through the toggle action zooms, and setting the slider's value moves the
// boxes as a drag does.
TEST(WindowAccess, ToggleActionZoomsAndASetValueMovesTheBoxes)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(fixtures::DvClipRecipe{})));
    // The window has to start at 50%, or switching to 100% would prove nothing.
    ASSERT_EQ(dlg.m_bHalfScale, 1);
    QAccessibleInterface* full = QAccessible::queryAccessibleInterface(dlg.m_btnFull);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(full->actionInterface(), nullptr);
    full->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    // Both the button and the window's scale are checked, since a button could become checked
    // without the zoom following.
    EXPECT_TRUE(dlg.m_btnFull->isChecked());
    EXPECT_EQ(dlg.m_bHalfScale, 0);

    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(dlg.m_slider);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->valueInterface(), nullptr);
    // Frames count from 0, so the last one is one below the frame count.
    const int last = static_cast<int>(g_pSettings->clip.FrameCount()) - 1;
    ASSERT_GT(last, 0);
    // At 25 frames per second a last frame below 25 keeps the seconds at 00, which the expected
    // timecode below relies on.
    ASSERT_LT(last, 25) << "a clip of less than a second";
    slider->valueInterface()->setCurrentValue(last);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.m_nFrame, last);
    // The frame number is padded with zeros to two digits: frame 9 would give 00:00:00:09.
    EXPECT_EQ(dlg.m_strTimecode.toStdString(),
              QStringLiteral("00:00:00:%1").arg(last, 2, 10, QChar('0')).toStdString());
}
