// SPDX-License-Identifier: GPL-3.0-or-later
// The recording clock's dialog from the target page, the line under its
// button, the summary page's names of the choices, and the language of names
// on the appearance page, in the main window on a real clip.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "platform/window_messages.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "settings/clock_choices.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/ui/window_test_support.h"
#include "ui/recording_clock_dlg.h"

using fixtures::ClockReading;
using fixtures::DvScene;
using window_test::SettingsOnDisk;
using window_test::Window;

namespace {

using control_id::target_page::kClockButton;
using control_id::target_page::kClockLine;
using namespace control_id::recording_clock;
constexpr int kSetFromFrame = kSetFromFrameButton;
constexpr int kAsRecorded = kAsRecordedCheck;

// 30 frames from 14:45:30 on 15 August 2003, then 10 whose clock read 2069
// and so carry no recording time.
const std::string& DatedThenUndated()
{
    // Frames 0 to 29 are dated and 30 to 39 are not, 40 in all. The tests below rely on these
    // numbers when they open frame 0 or 35 and when they check the note's count.
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {DvScene{30, ClockReading{2003, 8, 15, 14, 45, 30}},
                     DvScene{10, ClockReading{2069, 5, 5, 10, 0, 0}}};
    return fixtures::CachedDvClip(recipe);
}

// Fills in the date and the time to the second. Weekday and milliseconds are not set here, so do
// not compare them.
SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME when;
    when.wYear = uint16_t(year);
    when.wMonth = uint16_t(month);
    when.wDay = uint16_t(day);
    when.wHour = uint16_t(hour);
    when.wMinute = uint16_t(minute);
    when.wSecond = uint16_t(second);
    return when;
}

// Draws the preview into a picture, so two states can be compared pixel by pixel without knowing
// how the caption looks.
QImage PreviewPixels(CMainDlg& dlg)
{
    return dlg.m_preview->grab().toImage();
}

// The main window on the clip, at the target page, with frame shown.
struct ClockWindow {
    // The order of the members matters. They are built from top to bottom and destroyed in
    // reverse, so the time zone and settings are in place before the window exists and outlast it.
    fixtures::ScopedTimeZone utc{"UTC0"};
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;

    // Brings the window to the state the tests start from. False means that the clip could not be
    // made or opened, or that the preview is not at the wanted frame.
    bool open(uint32_t frame)
    {
        const std::string& clip = DatedThenUndated();
        if (clip.empty() || !window.openClip(clip)) {
            return false;
        }
        window.chooseTarget(out.file("trip.sst"));
        window.goToPage(1);
        // The position is only posted, so the events must be processed before the preview is asked
        // for its frame.
        window.dlg.post(WM_SCAN_POSITION, 1, frame);
        QCoreApplication::processEvents();
        return window.dlg.m_preview->Frame() == frame;
    }
    // Clicks the page's button; check runs while the dialog is open.
    void openDialog(const std::function<void(CRecordingClockDlg&)>& check)
    {
        window.dlg.m_pageTarget.SetClockDialogRunner(check);
        FindControlAs<QPushButton>(*window.dlg.m_pageTarget.window(), kClockButton)->click();
    }
    QString line() const
    {
        return ControlText(FindControl(*window.dlg.m_pageTarget.window(), kClockLine));
    }
};

struct Seen {
    QString name;
    QAccessible::Role role;
};

// Asks Qt's accessibility layer what a screen reader would be told. A widget without an interface
// gives an empty name and the role zero, so it fails the comparison instead of crashing the test.
Seen Look(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? Seen{} : Seen{face->text(QAccessible::Name), face->role()};
}

}  // namespace

TEST(RecordingClockDlg, ControlsHaveTheirNamesAndRoles)
{
    ClockWindow clock;
    ASSERT_TRUE(clock.open(0));
    // Without this flag the test would pass if the dialog never opened, as nearly all its checks
    // are inside the callback.
    bool opened = false;
    clock.openDialog([&](CRecordingClockDlg& dialog) {
        opened = true;
        dialog.show();
        struct Row {
            int id;
            const char* name;
            QAccessible::Role role;
        };
        const Row rows[] = {
            {kSignList, "Shift direction", QAccessible::ComboBox},
            {kDaysField, "Shift days", QAccessible::EditableText},
            {kTimeField, "Shift hours, minutes and seconds", QAccessible::EditableText},
            {kSetFromFrame, "Set from this frame ...", QAccessible::Button},
            {kAsRecorded, "Show the time as the camera recorded it", QAccessible::CheckBox},
            {kHoldField, "Dropout frames held", QAccessible::EditableText},
            {control_id::kOk, "OK", QAccessible::Button},
            {control_id::kCancel, "Cancel", QAccessible::Button},
        };
        for (const Row& row : rows) {
            QWidget* control = FindControl(dialog, row.id);
            // A failed assertion leaves only the callback, not the test, and the rest of the
            // dialog's checks are then skipped.
            ASSERT_NE(control, nullptr) << row.name;
            const Seen seen = Look(control);
            // Qt names a drop-down list by its current item; its own name is
            // the widget's.
            const QString name =
                row.role == QAccessible::ComboBox ? control->accessibleName() : seen.name;
            EXPECT_EQ(name.toStdString(), row.name) << row.id;
            EXPECT_EQ(seen.role, row.role) << row.name;
        }
        EXPECT_EQ(dialog.windowTitle(), "Recording clock");
        // Frame 0 is the first dated frame, so the note gives the clip's starting time.
        EXPECT_EQ(dialog.noteText(), "This frame shows 2003-08-15 14:45:30.");
        // For a person to look at.
        dialog.grab().save(QStringLiteral("/tmp/orlecto-recording-clock-dialog.png"));
        dialog.reject();
    });
    EXPECT_TRUE(opened);
    // The dialog was rejected and no choice differs from its default, so the line under the button
    // has nothing to say.
    EXPECT_EQ(clock.line(), "");
}

// The user says what the frame really shows; the shift follows, and with it
// the preview's caption at once and the line under the button.
TEST(RecordingClockDlg, SetFromThisFrameOnARealClip)
{
    ClockWindow clock;
    ASSERT_TRUE(clock.open(0));
    // Taken before any change, as the measure for whether the caption moves.
    const QImage before = PreviewPixels(clock.window.dlg);
    std::optional<SYSTEMTIME> offered;
    clock.openDialog([&](CRecordingClockDlg& dialog) {
        EXPECT_TRUE(FindControl(dialog, kSetFromFrame)->isEnabled());
        // Answers the question of what the frame really shows and notes the time the dialog
        // offered as the present reading.
        dialog.SetClockReadingAsker([&](QWidget*, const SYSTEMTIME& shown) {
            offered = shown;
            return std::optional<SYSTEMTIME>(At(2003, 8, 16, 15, 45, 30));
        });
        dialog.onSetFromFrame();
        // From 15 August 14:45:30 to 16 August 15:45:30 is 25 hours, 90000 seconds. The fields
        // split that into 1 day and 01:00:00. The setting changes while the dialog is still open,
        // before OK.
        EXPECT_EQ(g_pSettings->clockshift, 90000);
        EXPECT_EQ(ControlText(FindControl(dialog, kDaysField)), "1");
        EXPECT_EQ(ControlText(FindControl(dialog, kTimeField)), "01:00:00");
        EXPECT_NE(PreviewPixels(clock.window.dlg), before) << "the caption did not follow";
        // The note's second line rests on a count over the clip's frames, so the count is brought
        // to its end before the text is read.
        dialog.finishCount();
        EXPECT_EQ(dialog.noteText().toStdString(), "This frame shows 2003-08-16 15:45:30.\nThe shift pushes no "
                                     "frame outside 1970 to 2038.");
        static_cast<QCheckBox*>(FindControl(dialog, kAsRecorded))->click();
        EXPECT_EQ(g_pSettings->clockzone, Stored(ClockZone::AsRecorded));
        dialog.accept();
    });
    // Empty if the asker was never called. This must be settled before the value is read below.
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->wDay, 15);
    EXPECT_EQ(offered->wHour, 14);
    EXPECT_EQ(clock.line(), "Clock: as recorded, shifted by +1 day 01:00:00");
    clock.window.dlg.grab().save(QStringLiteral("/tmp/orlecto-recording-clock-target-page.png"));
    // Back to the camera's own clock, the caption is the first one again.
    const QImage shifted = PreviewPixels(clock.window.dlg);
    // These writes go round the dialog, so the preview has to be told of the change and repainted
    // by hand. The check after them asks only that the picture differs from the shifted one.
    g_pSettings->clockshift = 0;
    g_pSettings->clockzone = 0;
    clock.window.dlg.m_preview->ClockChanged();
    clock.window.dlg.m_preview->Repaint();
    EXPECT_NE(PreviewPixels(clock.window.dlg), shifted);
    // For a person to look at.
    shifted.save(QStringLiteral("/tmp/orlecto-recording-clock-preview.png"));
}

TEST(RecordingClockDlg, OffOnAFrameWithoutRecordingTimeAndCancelKeepsAll)
{
    ClockWindow clock;
    // Frame 35 is among the last ten, whose clock reading does not count as a recording time.
    ASSERT_TRUE(clock.open(35));
    // Set before the dialog opens, so that Cancel has a value other than the default to bring
    // back.
    g_pSettings->holdframes = 3;
    clock.openDialog([&](CRecordingClockDlg& dialog) {
        EXPECT_FALSE(FindControl(dialog, kSetFromFrame)->isEnabled());
        EXPECT_EQ(dialog.noteText(), "This frame has no recording time.");
        auto* hold = static_cast<QLineEdit*>(FindControl(dialog, kHoldField));
        EXPECT_EQ(hold->text(), "3");
        hold->setText("7");
        // Qt sends textEdited only for a user's typing, not for setText(), so the test sends it to
        // make the dialog take the new text.
        emit hold->textEdited("7");
        EXPECT_EQ(g_pSettings->holdframes, 7);
        auto* days = static_cast<QLineEdit*>(FindControl(dialog, kDaysField));
        // 13000 days are about 35.6 years. From August 2003 that leads into 2039, past the range,
        // for all 30 dated frames. The 10 undated ones have no time to lose and are not counted.
        days->setText("13000");
        emit days->textEdited("13000");
        dialog.finishCount();
        EXPECT_EQ(dialog.noteText().toStdString(), "This frame has no recording time.\n30 of 40 frames are "
                                     "pushed outside 1970 to 2038 and get no recording time.");
        dialog.reject();
    });
    // The dialog had already written 7 held frames into the settings, so these values show that
    // reject() restores what was there when it opened.
    EXPECT_EQ(g_pSettings->holdframes, 3);
    EXPECT_EQ(g_pSettings->clockshift, 0);
    EXPECT_EQ(clock.line(), "Clock: dropouts up to 3 frames held");
}

TEST(RecordingClockDlg, SummaryNamesTheChoices)
{
    ClockWindow clock;
    ASSERT_TRUE(clock.open(0));
    // All four choices are stored before the page is shown. A shift of -3600 seconds is written as
    // "-01:00:00", with no part for days.
    g_pSettings->clockzone = Stored(ClockZone::AsRecorded);
    g_pSettings->clockshift = -3600;
    g_pSettings->holdframes = 5;
    g_pSettings->locale = "ru_RU";
    clock.window.goToPage(3);
    QWidget* summary = clock.window.dlg.m_pageSummary.window();
    ASSERT_NE(summary, nullptr);
    // Longer than its line: shown shortened, whole in its tool tip.
    const QWidget* clockText = FindControl(*summary, control_id::summary_page::kClockText);
    EXPECT_EQ(clockText->toolTip(),
              "as recorded, shifted by -01:00:00, dropouts up to 5 frames held");
    // Only the two ends are compared, because where the text is cut depends on the font and the
    // width of the line.
    EXPECT_TRUE(ControlText(clockText).startsWith("as recorded"));
    EXPECT_TRUE(ControlText(clockText).endsWith("frames held"));
    EXPECT_EQ(ControlText(FindControl(*summary, control_id::summary_page::kNamesText)), "Russian (ru_RU)");
}

TEST(RecordingClockDlg, LanguageOfNamesOnTheAppearancePage)
{
    ClockWindow clock;
    // Makes the third entry of the date list the bare month name, the one text here that must
    // change with the language. The count has to be raised to 3 with it.
    g_pSettings->datelist[2] = "MMMM";
    g_pSettings->datecount = 3;
    ASSERT_TRUE(clock.open(0));
    clock.window.goToPage(2);
    QWidget* page = clock.window.dlg.m_pageAppearance.window();
    ASSERT_NE(page, nullptr);
    auto* languages = FindControlAs<QComboBox>(*page, control_id::appearance_page::kLanguageList);
    auto* dates = FindControlAs<QComboBox>(*page, control_id::appearance_page::kDateList);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->itemText(0), "Your language");
    EXPECT_EQ(languages->currentIndex(), 0);
    EXPECT_EQ(Look(languages).role, QAccessible::ComboBox);
    EXPECT_EQ(languages->accessibleName().toStdString(), "Language of day and month names");
    const int russian = languages->findData(QStringLiteral("ru_RU"));
    const int german = languages->findData(QStringLiteral("de_DE"));
    // findData() gives -1 for a missing entry, and 0 is "Your language", so a real language has to
    // be above zero.
    ASSERT_GT(russian, 0);
    ASSERT_GT(german, 0);
    EXPECT_EQ(languages->itemText(russian), "русский (Russian, ru_RU)");
    for (const auto& [index, name, month] :
         {std::tuple{russian, "ru_RU", "май"}, std::tuple{german, "de_DE", "Mai"}}) {
        languages->setCurrentIndex(index);
        // Changing the index from code does not send activated(), which Qt keeps for a user's
        // choice, so it is sent by hand.
        emit languages->activated(index);
        EXPECT_EQ(g_pSettings->locale, name);
        // The date list must follow at once, without the page being shown again.
        EXPECT_EQ(dates->itemText(2), QString::fromUtf8(month)) << name;
    }
}
