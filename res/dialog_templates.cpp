// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_templates.h"

#include <array>

#include "res/control_ids.h"
#include "res/translatable.h"

namespace {

using enum ControlKind;
using namespace control_id;

// The templates and their rows are laid out as tables.
// clang-format off
constexpr std::string_view kDialogFont = "MS Sans Serif";
// All nine templates pass this size along with kDialogFont. Positions are in dialog units, so a
// larger size scales every dialog's layout with it instead of crowding the text. With a font
// averaging 6 pixels wide and 16 high, a 50 x 14 button comes to 50 * 6 / 4 = 75 by 14 * 16 / 8 =
// 28 pixels.
constexpr int kDialogFontPoints = 8;

// The main window. The page area on the left is framed at 7, 7 (200 x 193);
// pages sit at 11, 10, the summary page at 11, 35 below START/STOP. Static
// 1030 only marks where the preview goes; the preview, the slider, Help and
// About are moved by the window's layout once a clip's frame size is known.
constexpr DialogControl kMainControls[] = {
    {kNoControlId, Frame, "", 7, 7, 200, 193},
    {main_window::kStartButton, OwnerDrawButton, QT_TRANSLATE_NOOP("CMainDlg", "&S T A R T"), 31, 14, 154, 19, kCsHidden},
    {main_window::kPrevButton, PushButton, QT_TRANSLATE_NOOP("CMainDlg", " << &Prev"), 104, 206, 50, 14},
    {main_window::kNextButton, PushButton, QT_TRANSLATE_NOOP("CMainDlg", "&Next >>"), 156, 206, 50, 14},
    {main_window::kExitButton, PushButton, QT_TRANSLATE_NOOP("CMainDlg", "E&xit"), 7, 206, 50, 14},
    {kNoControlId, Line, "", 212, 7, 1, 213},
    {main_window::kFullScaleButton, RadioButton, "&100%", 224, 7, 29, 12, kCsGroup | kCsPushLike},
    {main_window::kHalfScaleButton, RadioButton, "&50%", 253, 7, 29, 12, kCsPushLike},
    {main_window::kTimecodeBox, Edit, "", 286, 7, 49, 12, kCsReadOnly | kCsCenter},
    {main_window::kFrameBox, Edit, "", 338, 7, 39, 12, kCsReadOnly | kCsCenter},
    {main_window::kHelpButton, PushButton, QT_TRANSLATE_NOOP("CMainDlg", "&Help"), 420, 7, 36, 12},
    {main_window::kAboutButton, PushButton, QT_TRANSLATE_NOOP("CMainDlg", "&About..."), 460, 7, 36, 12},
    {main_window::kPreviewMarker, Text, "", 224, 20, 20, 20, kCsHidden},
    {main_window::kSlider, TrackBar, "", 218, 44, 98, 22},
};

// The size leaves a margin of 7 past the outermost controls: About ends at 460 + 36 = 496 of 503,
// and the bottom buttons end at 206 + 14 = 220 of 227. A control moved outwards needs the size
// raised too. The last field has to be the same context string as in the QT_TRANSLATE_NOOP marks
// of kMainControls, because a text marked under one context is not found under another. The
// caption carries no mark, so it is not collected for translation.
constexpr DialogTemplate kMain = {
    kDialogMain, "Orlecto", 0, 0, 503, 227,
    kDsSystemMenu | kDsMinimizeBox | kDsToolTips,
    kDialogFont, kDialogFontPoints, kMainControls, "CMainDlg",
};

// The version line replaces the text of 1027 when the box opens.
constexpr DialogControl kAboutControls[] = {
    {kOk, PushButton, QT_TRANSLATE_NOOP("CAboutDlg", "OK"), 228, 101, 50, 14, kCsDefault},
    {about_box::kVersionLine, Text, QT_TRANSLATE_NOOP("CAboutDlg", "Orlecto Version"), 161, 7, 181, 8, kCsCenter},
    {kNoControlId, Picture, "132", 7, 7, 153, 108},
};

// The style leaves out kDsToolTips. Control numbers repeat between dialogs, and 1027, the version
// line here, is also the outline colour up-down of the appearance page, so with tips switched on
// the line would show the string-table entry of that number. The margin of 7 holds here as well:
// the version line ends at 161 + 181 = 342 of 349, the picture at 7 + 108 = 115 of 122.
constexpr DialogTemplate kAbout = {
    kDialogAbout, QT_TRANSLATE_NOOP("CAboutDlg", "About Orlecto"), 0, 0, 349, 122, kDsCenter,
    kDialogFont, kDialogFontPoints, kAboutControls, "CAboutDlg",
};

// The editor of one picture list; its caption is set to "Time Format" or
// "Date Format" when it opens. The label names the weekday of 7 May 2002,
// which the formatters compute from the date, so label and example agree.
constexpr DialogControl kFormatListControls[] = {
    {format_list::kPictureEdit, Edit, "", 7, 7, 150, 12, kCsNone, QT_TRANSLATE_NOOP("CFormatListDlg", "Picture")},
    {format_list::kPictureList, ListBox, "", 7, 24, 150, 76, kCsNone, QT_TRANSLATE_NOOP("CFormatListDlg", "Pictures")},
    {format_list::kAddButton, PushButton, QT_TRANSLATE_NOOP("CFormatListDlg", "&Add"), 164, 7, 58, 14},
    {format_list::kUpdateButton, PushButton, QT_TRANSLATE_NOOP("CFormatListDlg", "&Update"), 164, 24, 58, 14},
    {format_list::kRemoveButton, PushButton, QT_TRANSLATE_NOOP("CFormatListDlg", "&Remove"), 164, 41, 58, 14},
    {format_list::kHelpButton, PushButton, QT_TRANSLATE_NOOP("CFormatListDlg", "&Help"), 164, 62, 58, 14},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CFormatListDlg", "Example for Tuesday, May 07 2002, 09:03:07 AM"), 7, 106, 215, 8},
    {format_list::kExampleText, Text, "", 7, 117, 215, 8},
    {kOk, PushButton, QT_TRANSLATE_NOOP("CFormatListDlg", "OK"), 112, 131, 50, 14, kCsDefault},
    {kCancel, PushButton, QT_TRANSLATE_NOOP("CFormatListDlg", "Cancel"), 172, 131, 50, 14},
};

// What one run writes, and the options of the scene, disc and file outputs: the
// fixed rows, then one check box per output of the table.
constexpr DialogControl kOutputsFixedControls[] = {
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("COutputsDlg", "Subtitles"), 7, 7, 206, 40},
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("COutputsDlg", "Scenes, the disc and the file"), 7, 51, 206, 118},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("COutputsDlg", "Quality:"), 110, 91, 38, 8},
    {outputs_dialog::kMp4QualityField, Edit, "", 150, 89, 20, 12, kCsNumber, QT_TRANSLATE_NOOP("COutputsDlg", "MP4 quality")},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("COutputsDlg", "New scene after a jump of (s):"), 14, 108, 120, 8},
    {outputs_dialog::kSceneGapField, Edit, "", 150, 106, 40, 12, kCsNumber},
    {outputs_dialog::kSubtitlesShownCheck, CheckBox, QT_TRANSLATE_NOOP("COutputsDlg", "Subtitles shown from the start"), 14, 122, 150, 10},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("COutputsDlg", "Subtitle language (two letters):"), 14, 138, 120, 8},
    {outputs_dialog::kLanguageField, Edit, "", 150, 136, 20, 12},
    {outputs_dialog::kMkvSubtitlesShownCheck, CheckBox, QT_TRANSLATE_NOOP("COutputsDlg", "Matroska subtitles shown from the start"), 14, 153, 170, 10},
    {kOk, PushButton, QT_TRANSLATE_NOOP("COutputsDlg", "OK"), 108, 176, 50, 14, kCsDefault},
    {kCancel, PushButton, QT_TRANSLATE_NOOP("COutputsDlg", "Cancel"), 163, 176, 50, 14},
};

// Joins the fixed rows and the rows made from kOutputBoxes into one array while compiling, so an
// output added to that table gets its check box without an edit here. The return type is deduced
// because the length follows from both tables. The position of a new box still has to be chosen by
// hand in kOutputBoxes, clear of the fixed rows of the same group box.
constexpr auto WithOutputBoxes()
{
    using outputs_dialog::kOutputBoxes;
    // The count of fixed rows is both part of the array's length and the index of the first check
    // box, so adding or removing a fixed row moves the boxes along by itself.
    constexpr size_t kFixed = std::size(kOutputsFixedControls);
    // With 12 fixed rows and 9 outputs this is an array of 21. The braces give each row a defined
    // value first; the two loops then overwrite all of them, 0 to 11 and 12 to 20, so no blank
    // control is left in the dialog.
    std::array<DialogControl, kFixed + kOutputBoxes.size()> rows{};
    // The fixed rows keep their order and come first, which puts both group boxes ahead of the
    // check boxes drawn inside them. It also puts OK and Cancel, rows 10 and 11, ahead of the
    // check boxes, which matters to anything that goes by the order of the rows.
    for (size_t i = 0; i < kFixed; ++i) {
        rows[i] = kOutputsFixedControls[i];
    }
    // Box i lands in row kFixed + i: sst, the first output, in row 12 and mp4, the last, in row
    // 20.
    for (size_t i = 0; i < kOutputBoxes.size(); ++i) {
        const outputs_dialog::OutputBox& box = kOutputBoxes[i];
        // The height is the fixed 10 that the positions in kOutputBoxes are laid out for. The
        // style and the accessible name keep their defaults, since the box has a text of its own.
        // The output's name is not carried over, so a check box leads back to its output only
        // through its id: the vtt entry becomes check box 1063 at 110, 32, sized 98 x 10.
        rows[kFixed + i] = {box.id, CheckBox, box.text, box.x, box.y, box.width, 10};
    }
    return rows;
}
// The rows need a named object of static lifetime, because a DialogTemplate holds only a span over
// its controls and does not own them. Passing the function's result straight into kOutputs would
// leave that span pointing at a temporary.
constexpr auto kOutputsControls = WithOutputBoxes();

// Tool tips are off for this dialog, so the numbers it has in common with others, such as 1065 or
// 1070 to 1072, bring up no tip. Within the dialog each addressed control needs a number of its
// own, and an output added to kOutputBoxes must avoid those of the fixed rows as well. The check
// box texts are marked in res/control_ids.h under the same COutputsDlg context that is named here.
constexpr DialogTemplate kOutputs = {
    kDialogOutputs, QT_TRANSLATE_NOOP("COutputsDlg", "Outputs"), 0, 0, 220, 197, kDsSystemMenu,
    kDialogFont, kDialogFontPoints, kOutputsControls, "COutputsDlg",
};

// Tips are on here, so the numbers of Add and Remove, 1040 and 1042, show their string-table
// entries, while the appearance page has to suppress them for its own controls of the same
// numbers. The lowest row ends at 131 + 14 = 145 of 152.
constexpr DialogTemplate kFormatList = {
    kDialogFormatList, QT_TRANSLATE_NOOP("CFormatListDlg", "Format"), 0, 0, 229, 152, kDsSystemMenu | kDsToolTips,
    kDialogFont, kDialogFontPoints, kFormatListControls, "CFormatListDlg",
};

// Pages are 192 x 186 at 11, 10 inside the main window's page frame, which
// ends at 207, 200; the summary page starts lower (11, 35) and is shorter.
constexpr DialogControl kSourceControls[] = {
    {source_page::kChooseButton, PushButton, QT_TRANSLATE_NOOP("CSourcePage", "&Source AVI ..."), 4, 4, 70, 14},
    {source_page::kPathField, Edit, "", 4, 22, 184, 36, kCsReadOnly | kCsMultiline, QT_TRANSLATE_NOOP("CSourcePage", "Source")},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSourcePage", "Format:"), 4, 66, 40, 8},
    {source_page::kFormatText, Text, "", 46, 66, 142, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSourcePage", "Duration:"), 4, 78, 40, 8},
    {source_page::kDurationText, Text, "", 46, 78, 142, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSourcePage", "Type:"), 4, 90, 40, 8},
    {source_page::kTypeText, Text, "", 46, 90, 142, 8},
};

// For a child page x and y count: they place it inside the main window, where it reaches 11 + 192
// = 203 and 10 + 186 = 196 and so stays within the frame's 207 and 200. The target and appearance
// pages use the same rectangle, and a change to one should be made to all three.
constexpr DialogTemplate kSourcePage = {
    kDialogSourcePage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kSourceControls, "CSourcePage",
};

// The step radios stand in one row, and the folder field shows two lines,
// which leaves room under the outputs for the recording clock's button and
// the two lines that say what it changes.
constexpr DialogControl kTargetControls[] = {
    {target_page::kChooseButton, PushButton, QT_TRANSLATE_NOOP("CTargetPage", "Tar&get ..."), 4, 4, 70, 14},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CTargetPage", "Target folder"), 4, 22, 184, 8},
    {target_page::kFolderField, Edit, "", 4, 31, 184, 22, kCsReadOnly | kCsMultiline,
     QT_TRANSLATE_NOOP("CTargetPage", "Target folder")},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CTargetPage", "Target file name"), 4, 57, 184, 8},
    {target_page::kPatternField, Edit, "", 4, 66, 184, 12, kCsReadOnly, QT_TRANSLATE_NOOP("CTargetPage", "Target file name")},
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("CTargetPage", "Su&btitles step"), 4, 82, 184, 28},
    {target_page::kOneSecond, RadioButton, QT_TRANSLATE_NOOP("CTargetPage", "one &second"), 12, 95, 56, 10, kCsGroup},
    {target_page::kOneMinute, RadioButton, QT_TRANSLATE_NOOP("CTargetPage", "one &minute"), 70, 95, 56, 10},
    {target_page::kOneDay, RadioButton, QT_TRANSLATE_NOOP("CTargetPage", "one &day"), 128, 95, 56, 10},
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("CTargetPage", "Ou&tputs"), 4, 112, 184, 28},
    // The chosen outputs on one line; the button opens their dialog.
    {target_page::kOutputsLine, Text, "", 10, 125, 128, 8, kCsNone, QT_TRANSLATE_NOOP("CTargetPage", "Chosen outputs")},
    {target_page::kOutputsButton, PushButton, QT_TRANSLATE_NOOP("CTargetPage", "&Outputs ..."), 140, 122, 44, 14},
    {target_page::kClockButton, PushButton, QT_TRANSLATE_NOOP("CTargetPage", "Recording &clock ..."), 4, 146, 80, 14, kCsNoToolTip},
    {target_page::kClockLine, Text, "", 4, 164, 184, 18, kCsNoToolTip, QT_TRANSLATE_NOOP("CTargetPage", "Recording clock")},
};

// The three step radios exclude one another because only the first carries kCsGroup and the other
// two follow it directly in the table; a radio button put between them with that style would split
// the group. The clock line ends at 164 + 18 = 182 of 186, so there is hardly any room below it.
constexpr DialogTemplate kTargetPage = {
    kDialogTargetPage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kTargetControls, "CTargetPage",
};

// 1025, 1040 and 1042 carry the numbers of tips written for other dialogs
// ("Set 1 minute step", "Add pattern from edit to list", "Remove pattern from
// list"), which would mislead here, so they show none.
// The language of day and month names (past the string table's ids) sits
// under the picture lists, which stand closer together for it.
constexpr DialogControl kAppearanceControls[] = {
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Time format"), 4, 2, 100, 8},
    {appearance_page::kTimeList, ComboBox, "", 4, 10, 100, 12, kCsNone, QT_TRANSLATE_NOOP("CAppearancePage", "Time format")},
    {appearance_page::kEditTimes, PushButton, QT_TRANSLATE_NOOP("CAppearancePage", "Edit t&ime formats ..."), 108, 9, 80, 14},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Date format"), 4, 25, 100, 8},
    {appearance_page::kDateList, ComboBox, "", 4, 33, 100, 12, kCsNone, QT_TRANSLATE_NOOP("CAppearancePage", "Date format")},
    {appearance_page::kEditDates, PushButton, QT_TRANSLATE_NOOP("CAppearancePage", "Edit &date formats ..."), 108, 32, 80, 14},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Names"), 4, 51, 40, 8},
    {appearance_page::kLanguageList, ComboBox, "", 46, 49, 142, 12, kCsNoToolTip,
     QT_TRANSLATE_NOOP("CAppearancePage", "Language of names")},
    {appearance_page::kTimeFirst, RadioButton, QT_TRANSLATE_NOOP("CAppearancePage", "&Time before Date"), 4, 64, 88, 10, kCsGroup},
    {appearance_page::kDateFirst, RadioButton, QT_TRANSLATE_NOOP("CAppearancePage", "Date &before Time"), 4, 74, 88, 10},
    {appearance_page::kOneLine, RadioButton, QT_TRANSLATE_NOOP("CAppearancePage", "&One line"), 100, 64, 88, 10, kCsGroup},
    {appearance_page::kTwoLines, RadioButton, QT_TRANSLATE_NOOP("CAppearancePage", "T&wo lines"), 100, 74, 88, 10},
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("CAppearancePage", "Po&sition"), 4, 86, 88, 40},
    {kNoControlId, Text, "X =", 12, 98, 16, 8},
    {appearance_page::kXField, Edit, "", 30, 96, 36, 12, kCsNumber, QT_TRANSLATE_NOOP("CAppearancePage", "X")},
    {appearance_page::kXSpin, UpDown, "", 66, 96, 10, 12, kCsSetBuddyInt, QT_TRANSLATE_NOOP("CAppearancePage", "X position")},
    {kNoControlId, Text, "Y =", 12, 112, 16, 8},
    {appearance_page::kYField, Edit, "", 30, 110, 36, 12, kCsNumber, QT_TRANSLATE_NOOP("CAppearancePage", "Y")},
    {appearance_page::kYSpin, UpDown, "", 66, 110, 10, 12, kCsSetBuddyInt, QT_TRANSLATE_NOOP("CAppearancePage", "Y position")},
    {appearance_page::kFontButton, PushButton, QT_TRANSLATE_NOOP("CAppearancePage", "&Font ..."), 100, 86, 88, 14},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Align"), 100, 104, 30, 8},
    {appearance_page::kAlignList, ComboBox, QT_TRANSLATE_NOOP("CAppearancePage", "Left\nCenter\nRight"), 132, 102, 56, 12, kCsNone,
     QT_TRANSLATE_NOOP("CAppearancePage", "Align")},
    {appearance_page::kOutlineCheck, CheckBox, QT_TRANSLATE_NOOP("CAppearancePage", "O&utline"), 100, 117, 88, 10},
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("CAppearancePage", "&Color"), 4, 130, 88, 52},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Text"), 12, 144, 32, 8},
    {appearance_page::kTextColour, Text, "", 46, 142, 24, 12, kCsNoToolTip},
    {appearance_page::kTextColourSpin, UpDown, "", 70, 142, 10, 12, kCsNoToolTip,
     QT_TRANSLATE_NOOP("CAppearancePage", "Text color")},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Outline"), 12, 162, 32, 8},
    {appearance_page::kOutlineColour, Text, "", 46, 160, 24, 12, kCsNoToolTip},
    {appearance_page::kOutlineColourSpin, UpDown, "", 70, 160, 10, 12, kCsNone, QT_TRANSLATE_NOOP("CAppearancePage", "Outline color")},
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("CAppearancePage", "T&ransparency"), 100, 130, 88, 52},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Text"), 108, 144, 32, 8},
    {appearance_page::kTextContrast, Text, "", 142, 142, 24, 12},
    {appearance_page::kTextContrastSpin, UpDown, "", 166, 142, 10, 12, kCsNone,
     QT_TRANSLATE_NOOP("CAppearancePage", "Text transparency")},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CAppearancePage", "Outline"), 108, 162, 32, 8},
    {appearance_page::kOutlineContrast, Text, "", 142, 160, 24, 12},
    {appearance_page::kOutlineContrastSpin, UpDown, "", 166, 160, 10, 12, kCsNone,
     QT_TRANSLATE_NOOP("CAppearancePage", "Outline transparency")},
};

// The order of the rows matters in two ways. An up-down with kCsSetBuddyInt writes into the
// control before it, so the X and Y up-downs must stay right behind their fields. The kCsGroup on
// the one-line radio ends the time-or-date group; without it all four radios would exclude one
// another. The align items are marked as a single text, so a translation has to keep the line
// breaks that separate them.
constexpr DialogTemplate kAppearancePage = {
    kDialogAppearancePage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kAppearanceControls, "CAppearancePage",
};

// Labels stand at 4 and carry no id; the values stand at 56, start empty and are reached by their
// ids. Rows are 10 apart, except that the source and target values are 18 high for two lines,
// which puts the next label 20 lower: SOURCE at 4, Format at 24. The run's end line takes the full
// width and stops at 145 + 15 = 160 of 161, so a further row means closing up the others.
constexpr DialogControl kSummaryControls[] = {
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "SOURCE:"), 4, 4, 50, 8},
    {summary_page::kSourceText, Text, "", 56, 4, 132, 18},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Format:"), 4, 24, 50, 8},
    {summary_page::kFormatText, Text, "", 56, 24, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Duration:"), 4, 34, 50, 8},
    {summary_page::kDurationText, Text, "", 56, 34, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Type:"), 4, 44, 50, 8},
    {summary_page::kTypeText, Text, "", 56, 44, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "TARGET:"), 4, 56, 50, 8},
    {summary_page::kTargetText, Text, "", 56, 56, 132, 18},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Step:"), 4, 76, 50, 8},
    {summary_page::kStepText, Text, "", 56, 76, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Outputs:"), 4, 86, 50, 8},
    {summary_page::kOutputsText, Text, "", 56, 86, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Clock:"), 4, 96, 50, 8},
    {summary_page::kClockText, Text, "", 56, 96, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Names:"), 4, 106, 50, 8},
    {summary_page::kNamesText, Text, "", 56, 106, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Subpictures:"), 4, 116, 50, 8},
    {summary_page::kSubpicturesText, Text, "", 56, 116, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Elapsed time:"), 4, 126, 50, 8},
    {summary_page::kElapsedText, Text, "", 56, 126, 132, 8},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CSummaryPage", "Stage:"), 4, 136, 50, 8},
    {summary_page::kStageText, Text, "", 56, 136, 132, 8},
    {summary_page::kRunEndText, Text, "", 4, 145, 184, 15},
};

// The page starts 25 lower than the others and is 25 shorter, so it ends at the same 35 + 161 =
// 196; the START button above it ends at 14 + 19 = 33. It has no tool tips because its numbers
// belong to other controls elsewhere: 1001 is the target page's choose button and 1050 the main
// window's Exit.
constexpr DialogTemplate kSummaryPage = {
    kDialogSummaryPage, "", 11, 35, 192, 161, kDsChild,
    kDialogFont, kDialogFontPoints, kSummaryControls, "CSummaryPage",
};

// The recording clock, opened from the target page: a shift for a
// camcorder clock that was wrong, the fields as recorded, and the hold over
// dropouts. The note under the shift says what it does to the clip.
constexpr DialogControl kRecordingClockControls[] = {
    {kNoControlId, GroupBox, QT_TRANSLATE_NOOP("CRecordingClockDlg", "Clock shift"), 7, 7, 216, 70},
    {recording_clock::kSignList, ComboBox, "+\n-", 15, 21, 26, 12},
    {recording_clock::kDaysField, Edit, "", 45, 21, 30, 12, kCsNumber},
    {recording_clock::kDaysSpin, UpDown, "", 75, 21, 10, 12, kCsSetBuddyInt},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CRecordingClockDlg", "days"), 89, 23, 24, 8},
    {recording_clock::kTimeField, Edit, "", 115, 21, 44, 12, kCsCenter},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CRecordingClockDlg", "hh:mm:ss"), 163, 23, 52, 8},
    {recording_clock::kSetFromFrameButton, PushButton, QT_TRANSLATE_NOOP("CRecordingClockDlg", "Set from this frame ..."), 15, 38, 96, 14},
    {recording_clock::kNoteText, Text, "", 15, 56, 200, 18},
    {recording_clock::kAsRecordedCheck, CheckBox, QT_TRANSLATE_NOOP("CRecordingClockDlg", "Show the time as the camera recorded it"), 7, 83, 216, 10},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CRecordingClockDlg", "Hold the caption over dropouts of up to"), 7, 101, 140, 8},
    {recording_clock::kHoldField, Edit, "", 149, 99, 26, 12, kCsNumber},
    {recording_clock::kHoldSpin, UpDown, "", 175, 99, 10, 12, kCsSetBuddyInt},
    {kNoControlId, Text, QT_TRANSLATE_NOOP("CRecordingClockDlg", "frames"), 189, 101, 34, 8},
    {kOk, PushButton, QT_TRANSLATE_NOOP("CRecordingClockDlg", "OK"), 113, 119, 50, 14, kCsDefault},
    {kCancel, PushButton, QT_TRANSLATE_NOOP("CRecordingClockDlg", "Cancel"), 173, 119, 50, 14},
};

// Tips are off, as 1070 to 1074 also number controls of the outputs dialog. The days and hold
// up-downs write into the row before them, so each has to stay directly behind its edit field. The
// buttons end at 119 + 14 = 133 of 140, the usual margin of 7.
constexpr DialogTemplate kRecordingClock = {
    kDialogRecordingClock, QT_TRANSLATE_NOOP("CRecordingClockDlg", "Recording clock"), 0, 0, 230, 140, kDsSystemMenu,
    kDialogFont, kDialogFontPoints, kRecordingClockControls, "CRecordingClockDlg",
};

// clang-format on

constexpr std::array<const DialogTemplate*, 9> kTemplates = {
    &kMain,          &kAbout,          &kFormatList,  &kSourcePage,     &kTargetPage,
    &kAppearancePage, &kSummaryPage,   &kRecordingClock, &kOutputs,
};

}  // namespace

// Answers the template with this id, or nullptr when none has it, so a caller with an id from
// elsewhere must check. The result points at a constant that lives as long as the program and must
// not be freed. Should two templates share an id, the one earlier in kTemplates wins and the other
// cannot be reached.
const DialogTemplate* FindDialogTemplate(int id)
{
    // A template is found only if it is listed in kTemplates. The array's length is written out
    // there: an entry too many does not compile, but a length larger than the list fills up with
    // null pointers, which this loop would dereference.
    for (const DialogTemplate* dialog : kTemplates) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

// Gives a view of the same table for code that goes through every dialog. The order is that of
// kTemplates, main window first and outputs dialog last, and says nothing about the ids.
std::span<const DialogTemplate* const> AllDialogTemplates()
{
    // The array converts to a span without copying, and since it is static the span stays valid
    // after the return.
    return kTemplates;
}
