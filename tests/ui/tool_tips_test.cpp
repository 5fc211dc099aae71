// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tool_tips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/dialog_builder.h"

namespace {

// Builds real dialogs from their templates, sends a control the tool tip event that a resting
// mouse would cause, and compares what QToolTip then shows with a table of expected texts. Each
// table row becomes one parameterized case; two further tests call the handler directly and cover
// a button that has to be shown first. The application has a single shared tip, so a test that
// raises one waits until no tip is visible both before and after, or the text of one case could be
// read in the next.
struct TipCase {
    // Both numbers are needed to pick a control, since ids repeat between templates: 1040 has no
    // tip on the appearance page but has one in the format list.
    int dialog, id;
    const char* tip;  // nullptr: no tip
};

// Every control of the dialogs with tips that has one, and the ones that must
// not: controls without an entry, the three appearance controls whose numbers
// belong to other dialogs' tips, and every control of the dialogs without tips.
const TipCase kTips[] = {
    {kDialogMain, 4, "About Orlecto"},
    {kDialogMain, 9, "Programm help"},
    {kDialogMain, 119, "Frames"},
    {kDialogMain, 1007, "Preview slider"},
    {kDialogMain, 1008, "Preview zoom 100%"},
    {kDialogMain, 1009, "Preview zoom 50%"},
    {kDialogMain, 1031, "Previous settings page"},
    {kDialogMain, 1032, "Next settings page"},
    {kDialogMain, 1034, "Clips timecode"},
    {kDialogMain, 1050, "Leave the programm"},
    {kDialogSourcePage, 1000,
     "Choice of source DV clip: AVI, raw DV (.dv, .dif), QuickTime (.mov) or Matroska (.mkv)"},
    {kDialogSourcePage, 1004, "Source AVI path"},
    {kDialogSourcePage, 1046, nullptr},
    {kDialogTargetPage, 1001, "Choice target path and file name pattern"},
    {kDialogTargetPage, 1003, "Path, where the subtitles will be created"},
    {kDialogTargetPage, 1005, "Pattern for file names"},
    {kDialogTargetPage, 1023, "Set 1 second step"},
    {kDialogTargetPage, 1025, "Set 1 minute step"},
    {kDialogTargetPage, 1028, "Set 1 day step"},
    {kDialogAppearancePage, 1019, "Select time format"},
    {kDialogAppearancePage, 1036, "Edit time formats"},
    {kDialogAppearancePage, 1015, "Select date format"},
    {kDialogAppearancePage, 1037, "Edit date formats"},
    {kDialogAppearancePage, 1021, "Change date and time order"},
    {kDialogAppearancePage, 1022, "Change date and time order"},
    {kDialogAppearancePage, 1010, "X - position of text"},
    {kDialogAppearancePage, 1013, "Y - position of text"},
    {kDialogAppearancePage, 1018, "Choice font for text"},
    {kDialogAppearancePage, 1029, "Select text align"},
    {kDialogAppearancePage, 1035, "Enable / disable text border"},
    {kDialogAppearancePage, 1024, "Choice transparency for text"},
    {kDialogAppearancePage, 1026, "Choice transparency for texts border"},
    {kDialogAppearancePage, 1025, nullptr},
    {kDialogAppearancePage, 1040, nullptr},
    {kDialogAppearancePage, 1042, nullptr},
    {kDialogAppearancePage, 1027, nullptr},
    {kDialogAppearancePage, 1056, nullptr},
    {kDialogFormatList, 1016, "Edit pattern here"},
    {kDialogFormatList, 1040, "Add pattern from edit to list"},
    {kDialogFormatList, 1044, "Update pattern"},
    {kDialogFormatList, 1042, "Remove pattern from list"},
    {kDialogFormatList, 1043, nullptr},
    {kDialogFormatList, 1, nullptr},
    {kDialogSummaryPage, 1004, nullptr},
    {kDialogSummaryPage, 1001, nullptr},
    {kDialogSummaryPage, 1050, nullptr},
    {kDialogAbout, 1, nullptr},
};

// A failed assertion here only returns from this function. The calling test is marked as failed
// but runs on.
void WaitForNoTip()
{
    QToolTip::hideText();
    // hideText() may take the tip down after a short delay, so events are processed until it is
    // gone, for at most 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

// What a pause of the mouse over the middle of control shows.
QString TipShownFor(QWidget& control)
{
    // The event carries the same point twice, in the control's coordinates and on the screen.
    const QPoint local = control.rect().center();
    QHelpEvent request(QEvent::ToolTip, local, control.mapToGlobal(local));
    // sendEvent() delivers at once, without the usual hover delay, so the tip's state can be read
    // on the next line.
    QApplication::sendEvent(&control, &request);
    // No visible tip gives an empty string, which is also what a row with a null tip expects.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TipCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const TipCase& c, std::ostream* out)
{
    *out << "control " << c.id << " of template " << c.dialog;
}

class ToolTips : public testing::TestWithParam<TipCase> {};

TEST_P(ToolTips, ComeFromTheStringTableByControlId)
{
    const TipCase& c = GetParam();
    QDialog window;
    BuildDialog(window, *FindDialogTemplate(c.dialog));
    window.show();
    // The control's screen position is dependable only once the window is really up, and
    // TipShownFor maps to that position.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* control = FindControl(window, c.id);
    ASSERT_NE(control, nullptr);
    WaitForNoTip();

    EXPECT_EQ(TipShownFor(*control), c.tip ? QString::fromLatin1(c.tip) : QString());
    WaitForNoTip();
}

// GoogleTest requires case names to be unique and free of spaces and punctuation. The two numbers
// give that as long as no dialog and id pair is listed twice; control 1007 gives a name ending in
// "Control1007".
INSTANTIATE_TEST_SUITE_P(Dialogs, ToolTips, testing::ValuesIn(kTips),
                         [](const testing::TestParamInfo<TipCase>& info) {
                             return "Dialog" + std::to_string(info.param.dialog) + "Control" +
                                    std::to_string(info.param.id);
                         });

// Calls the handler without a dialog or event dispatch, so that its result can be checked. It must
// return false for a widget that has no control id and for an object that is no widget at all.
TEST(ToolTipHandler, LeavesRequestsForAnythingButANumberedControlToOthers)
{
    QWidget plain;
    QHelpEvent request(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_FALSE(OnToolTipNeedText(&plain, request)) << "a widget without a control id";
    QObject notAWindow;
    EXPECT_FALSE(OnToolTipNeedText(&notAWindow, request));
}

TEST(ToolTipHandler, TheStartButtonHasItsTipOnceShown)
{
    QDialog window;
    BuildDialog(window, *FindDialogTemplate(kDialogMain));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* start = FindControl(window, control_id::main_window::kStartButton);
    // The table has no row for this button because the parameterized test never shows a control by
    // itself; here the button is made visible before its tip is requested.
    start->show();
    WaitForNoTip();
    EXPECT_EQ(TipShownFor(*start), QStringLiteral("Start / Stop subtitles creating"));
    WaitForNoTip();
}

}  // namespace
