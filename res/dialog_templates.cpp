// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_templates.h"

#include <array>

#include "res/control_ids.h"

namespace {

using enum ControlKind;
using namespace control_id;

// The templates and their rows are laid out as tables.
// clang-format off
constexpr std::string_view kDialogFont = "MS Sans Serif";
constexpr int kDialogFontPoints = 8;

// The main window. The page area on the left is framed at 7, 7 (200 x 193);
// pages sit at 11, 10, the summary page at 11, 35 below START/STOP. Static
// 1030 only marks where the preview goes; the preview, the slider, Help and
// About are moved by the window's layout once a clip's frame size is known.
constexpr DialogControl kMainControls[] = {
    {kNoControlId, Frame, "", 7, 7, 200, 193},
    {main_window::kStartButton, OwnerDrawButton, "&S T A R T", 31, 14, 154, 19, kCsHidden},
    {main_window::kPrevButton, PushButton, " << &Prev", 104, 206, 50, 14},
    {main_window::kNextButton, PushButton, "&Next >>", 156, 206, 50, 14},
    {main_window::kExitButton, PushButton, "E&xit", 7, 206, 50, 14},
    {kNoControlId, Line, "", 212, 7, 1, 213},
    {main_window::kFullScaleButton, RadioButton, "&100%", 224, 7, 29, 12, kCsGroup | kCsPushLike},
    {main_window::kHalfScaleButton, RadioButton, "&50%", 253, 7, 29, 12, kCsPushLike},
    {main_window::kTimecodeBox, Edit, "", 286, 7, 49, 12, kCsReadOnly | kCsCenter},
    {main_window::kFrameBox, Edit, "", 338, 7, 39, 12, kCsReadOnly | kCsCenter},
    {main_window::kHelpButton, PushButton, "&Help", 420, 7, 36, 12},
    {main_window::kAboutButton, PushButton, "&About...", 460, 7, 36, 12},
    {main_window::kPreviewMarker, Text, "", 224, 20, 20, 20, kCsHidden},
    {main_window::kSlider, TrackBar, "", 218, 44, 98, 22},
};

constexpr DialogTemplate kMain = {
    kDialogMain, "Orlecto", 0, 0, 503, 227,
    kDsSystemMenu | kDsMinimizeBox | kDsToolTips,
    kDialogFont, kDialogFontPoints, kMainControls,
};

// The version line replaces the text of 1027 when the box opens.
constexpr DialogControl kAboutControls[] = {
    {kOk, PushButton, "OK", 228, 101, 50, 14, kCsDefault},
    {about_box::kVersionLine, Text, "Orlecto Version", 161, 7, 181, 8, kCsCenter},
    {kNoControlId, Picture, "132", 7, 7, 153, 108},
};

constexpr DialogTemplate kAbout = {
    kDialogAbout, "About Orlecto", 0, 0, 349, 122, kDsCenter,
    kDialogFont, kDialogFontPoints, kAboutControls,
};

// The editor of one picture list; its caption is set to "Time Format" or
// "Date Format" when it opens. The label names the weekday of 7 May 2002,
// which the formatters compute from the date, so label and example agree.
constexpr DialogControl kFormatListControls[] = {
    {format_list::kPictureEdit, Edit, "", 7, 7, 150, 12, kCsNone, "Picture"},
    {format_list::kPictureList, ListBox, "", 7, 24, 150, 76, kCsNone, "Pictures"},
    {format_list::kAddButton, PushButton, "&Add", 164, 7, 58, 14},
    {format_list::kUpdateButton, PushButton, "&Update", 164, 24, 58, 14},
    {format_list::kRemoveButton, PushButton, "&Remove", 164, 41, 58, 14},
    {format_list::kHelpButton, PushButton, "&Help", 164, 62, 58, 14},
    {kNoControlId, Text, "Example for Tuesday, May 07 2002, 09:03:07 AM", 7, 106, 215, 8},
    {format_list::kExampleText, Text, "", 7, 117, 215, 8},
    {kOk, PushButton, "OK", 112, 131, 50, 14, kCsDefault},
    {kCancel, PushButton, "Cancel", 172, 131, 50, 14},
};

// What one run writes, and the options of the scene, disc and file outputs: the
// fixed rows, then one check box per output of the table.
constexpr DialogControl kOutputsFixedControls[] = {
    {kNoControlId, GroupBox, "Subtitles", 7, 7, 206, 40},
    {kNoControlId, GroupBox, "Scenes, the disc and the file", 7, 51, 206, 104},
    {kNoControlId, Text, "New scene after a jump of (s):", 14, 94, 120, 8},
    {outputs_dialog::kSceneGapField, Edit, "", 150, 92, 40, 12, kCsNumber},
    {outputs_dialog::kSubtitlesShownCheck, CheckBox, "Subtitles shown from the start", 14, 108, 150, 10},
    {kNoControlId, Text, "Subtitle language (two letters):", 14, 124, 120, 8},
    {outputs_dialog::kLanguageField, Edit, "", 150, 122, 20, 12},
    {outputs_dialog::kMkvSubtitlesShownCheck, CheckBox, "Matroska subtitles shown from the start", 14, 139, 170, 10},
    {kOk, PushButton, "OK", 108, 162, 50, 14, kCsDefault},
    {kCancel, PushButton, "Cancel", 163, 162, 50, 14},
};

constexpr auto WithOutputBoxes()
{
    using outputs_dialog::kOutputBoxes;
    constexpr size_t kFixed = std::size(kOutputsFixedControls);
    std::array<DialogControl, kFixed + kOutputBoxes.size()> rows{};
    for (size_t i = 0; i < kFixed; ++i) {
        rows[i] = kOutputsFixedControls[i];
    }
    for (size_t i = 0; i < kOutputBoxes.size(); ++i) {
        const outputs_dialog::OutputBox& box = kOutputBoxes[i];
        rows[kFixed + i] = {box.id, CheckBox, box.text, box.x, box.y, box.width, 10};
    }
    return rows;
}
constexpr auto kOutputsControls = WithOutputBoxes();

constexpr DialogTemplate kOutputs = {
    kDialogOutputs, "Outputs", 0, 0, 220, 183, kDsSystemMenu,
    kDialogFont, kDialogFontPoints, kOutputsControls,
};

constexpr DialogTemplate kFormatList = {
    kDialogFormatList, "Format", 0, 0, 229, 152, kDsSystemMenu | kDsToolTips,
    kDialogFont, kDialogFontPoints, kFormatListControls,
};

// Pages are 192 x 186 at 11, 10 inside the main window's page frame, which
// ends at 207, 200; the summary page starts lower (11, 35) and is shorter.
constexpr DialogControl kSourceControls[] = {
    {source_page::kChooseButton, PushButton, "&Source AVI ...", 4, 4, 70, 14},
    {source_page::kPathField, Edit, "", 4, 22, 184, 36, kCsReadOnly | kCsMultiline, "Source"},
    {kNoControlId, Text, "Format:", 4, 66, 40, 8},
    {source_page::kFormatText, Text, "", 46, 66, 142, 8},
    {kNoControlId, Text, "Duration:", 4, 78, 40, 8},
    {source_page::kDurationText, Text, "", 46, 78, 142, 8},
    {kNoControlId, Text, "Type:", 4, 90, 40, 8},
    {source_page::kTypeText, Text, "", 46, 90, 142, 8},
};

constexpr DialogTemplate kSourcePage = {
    kDialogSourcePage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kSourceControls,
};

// The step radios stand in one row, and the folder field shows two lines,
// which leaves room under the outputs for the recording clock's button and
// the two lines that say what it changes.
constexpr DialogControl kTargetControls[] = {
    {target_page::kChooseButton, PushButton, "Tar&get ...", 4, 4, 70, 14},
    {kNoControlId, Text, "Target folder", 4, 22, 184, 8},
    {target_page::kFolderField, Edit, "", 4, 31, 184, 22, kCsReadOnly | kCsMultiline,
     "Target folder"},
    {kNoControlId, Text, "Target file name", 4, 57, 184, 8},
    {target_page::kPatternField, Edit, "", 4, 66, 184, 12, kCsReadOnly, "Target file name"},
    {kNoControlId, GroupBox, "Su&btitles step", 4, 82, 184, 28},
    {target_page::kOneSecond, RadioButton, "one &second", 12, 95, 56, 10, kCsGroup},
    {target_page::kOneMinute, RadioButton, "one &minute", 70, 95, 56, 10},
    {target_page::kOneDay, RadioButton, "one &day", 128, 95, 56, 10},
    {kNoControlId, GroupBox, "Ou&tputs", 4, 112, 184, 28},
    // The chosen outputs on one line; the button opens their dialog.
    {target_page::kOutputsLine, Text, "", 10, 125, 128, 8, kCsNone, "Chosen outputs"},
    {target_page::kOutputsButton, PushButton, "&Outputs ...", 140, 122, 44, 14},
    {target_page::kClockButton, PushButton, "Recording &clock ...", 4, 146, 80, 14, kCsNoToolTip},
    {target_page::kClockLine, Text, "", 4, 164, 184, 18, kCsNoToolTip, "Recording clock"},
};

constexpr DialogTemplate kTargetPage = {
    kDialogTargetPage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kTargetControls,
};

// 1025, 1040 and 1042 carry the numbers of tips written for other dialogs
// ("Set 1 minute step", "Add pattern from edit to list", "Remove pattern from
// list"), which would mislead here, so they show none.
// The language of day and month names (past the string table's ids) sits
// under the picture lists, which stand closer together for it.
constexpr DialogControl kAppearanceControls[] = {
    {kNoControlId, Text, "Time format", 4, 2, 100, 8},
    {appearance_page::kTimeList, ComboBox, "", 4, 10, 100, 12, kCsNone, "Time format"},
    {appearance_page::kEditTimes, PushButton, "Edit t&ime formats ...", 108, 9, 80, 14},
    {kNoControlId, Text, "Date format", 4, 25, 100, 8},
    {appearance_page::kDateList, ComboBox, "", 4, 33, 100, 12, kCsNone, "Date format"},
    {appearance_page::kEditDates, PushButton, "Edit &date formats ...", 108, 32, 80, 14},
    {kNoControlId, Text, "Names", 4, 51, 40, 8},
    {appearance_page::kLanguageList, ComboBox, "", 46, 49, 142, 12, kCsNoToolTip,
     "Language of names"},
    {appearance_page::kTimeFirst, RadioButton, "&Time before Date", 4, 64, 88, 10, kCsGroup},
    {appearance_page::kDateFirst, RadioButton, "Date &before Time", 4, 74, 88, 10},
    {appearance_page::kOneLine, RadioButton, "&One line", 100, 64, 88, 10, kCsGroup},
    {appearance_page::kTwoLines, RadioButton, "T&wo lines", 100, 74, 88, 10},
    {kNoControlId, GroupBox, "Po&sition", 4, 86, 88, 40},
    {kNoControlId, Text, "X =", 12, 98, 16, 8},
    {appearance_page::kXField, Edit, "", 30, 96, 36, 12, kCsNumber, "X"},
    {appearance_page::kXSpin, UpDown, "", 66, 96, 10, 12, kCsSetBuddyInt, "X position"},
    {kNoControlId, Text, "Y =", 12, 112, 16, 8},
    {appearance_page::kYField, Edit, "", 30, 110, 36, 12, kCsNumber, "Y"},
    {appearance_page::kYSpin, UpDown, "", 66, 110, 10, 12, kCsSetBuddyInt, "Y position"},
    {appearance_page::kFontButton, PushButton, "&Font ...", 100, 86, 88, 14},
    {kNoControlId, Text, "Align", 100, 104, 30, 8},
    {appearance_page::kAlignList, ComboBox, "Left\nCenter\nRight", 132, 102, 56, 12, kCsNone,
     "Align"},
    {appearance_page::kOutlineCheck, CheckBox, "O&utline", 100, 117, 88, 10},
    {kNoControlId, GroupBox, "&Color", 4, 130, 88, 52},
    {kNoControlId, Text, "Text", 12, 144, 32, 8},
    {appearance_page::kTextColour, Text, "", 46, 142, 24, 12, kCsNoToolTip},
    {appearance_page::kTextColourSpin, UpDown, "", 70, 142, 10, 12, kCsNoToolTip,
     "Text color"},
    {kNoControlId, Text, "Outline", 12, 162, 32, 8},
    {appearance_page::kOutlineColour, Text, "", 46, 160, 24, 12, kCsNoToolTip},
    {appearance_page::kOutlineColourSpin, UpDown, "", 70, 160, 10, 12, kCsNone, "Outline color"},
    {kNoControlId, GroupBox, "T&ransparency", 100, 130, 88, 52},
    {kNoControlId, Text, "Text", 108, 144, 32, 8},
    {appearance_page::kTextContrast, Text, "", 142, 142, 24, 12},
    {appearance_page::kTextContrastSpin, UpDown, "", 166, 142, 10, 12, kCsNone,
     "Text transparency"},
    {kNoControlId, Text, "Outline", 108, 162, 32, 8},
    {appearance_page::kOutlineContrast, Text, "", 142, 160, 24, 12},
    {appearance_page::kOutlineContrastSpin, UpDown, "", 166, 160, 10, 12, kCsNone,
     "Outline transparency"},
};

constexpr DialogTemplate kAppearancePage = {
    kDialogAppearancePage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kAppearanceControls,
};

constexpr DialogControl kSummaryControls[] = {
    {kNoControlId, Text, "SOURCE:", 4, 4, 50, 8},
    {summary_page::kSourceText, Text, "", 56, 4, 132, 18},
    {kNoControlId, Text, "Format:", 4, 24, 50, 8},
    {summary_page::kFormatText, Text, "", 56, 24, 132, 8},
    {kNoControlId, Text, "Duration:", 4, 34, 50, 8},
    {summary_page::kDurationText, Text, "", 56, 34, 132, 8},
    {kNoControlId, Text, "Type:", 4, 44, 50, 8},
    {summary_page::kTypeText, Text, "", 56, 44, 132, 8},
    {kNoControlId, Text, "TARGET:", 4, 56, 50, 8},
    {summary_page::kTargetText, Text, "", 56, 56, 132, 18},
    {kNoControlId, Text, "Step:", 4, 76, 50, 8},
    {summary_page::kStepText, Text, "", 56, 76, 132, 8},
    {kNoControlId, Text, "Outputs:", 4, 86, 50, 8},
    {summary_page::kOutputsText, Text, "", 56, 86, 132, 8},
    {kNoControlId, Text, "Clock:", 4, 96, 50, 8},
    {summary_page::kClockText, Text, "", 56, 96, 132, 8},
    {kNoControlId, Text, "Names:", 4, 106, 50, 8},
    {summary_page::kNamesText, Text, "", 56, 106, 132, 8},
    {kNoControlId, Text, "Subpictures:", 4, 116, 50, 8},
    {summary_page::kSubpicturesText, Text, "", 56, 116, 132, 8},
    {kNoControlId, Text, "Elapsed time:", 4, 126, 50, 8},
    {summary_page::kElapsedText, Text, "", 56, 126, 132, 8},
    {kNoControlId, Text, "Stage:", 4, 136, 50, 8},
    {summary_page::kStageText, Text, "", 56, 136, 132, 8},
    {summary_page::kRunEndText, Text, "", 4, 145, 184, 15},
};

constexpr DialogTemplate kSummaryPage = {
    kDialogSummaryPage, "", 11, 35, 192, 161, kDsChild,
    kDialogFont, kDialogFontPoints, kSummaryControls,
};

// The recording clock, opened from the target page: a shift for a
// camcorder clock that was wrong, the fields as recorded, and the hold over
// dropouts. The note under the shift says what it does to the clip.
constexpr DialogControl kRecordingClockControls[] = {
    {kNoControlId, GroupBox, "Clock shift", 7, 7, 216, 70},
    {recording_clock::kSignList, ComboBox, "+\n-", 15, 21, 26, 12},
    {recording_clock::kDaysField, Edit, "", 45, 21, 30, 12, kCsNumber},
    {recording_clock::kDaysSpin, UpDown, "", 75, 21, 10, 12, kCsSetBuddyInt},
    {kNoControlId, Text, "days", 89, 23, 24, 8},
    {recording_clock::kTimeField, Edit, "", 115, 21, 44, 12, kCsCenter},
    {kNoControlId, Text, "hh:mm:ss", 163, 23, 52, 8},
    {recording_clock::kSetFromFrameButton, PushButton, "Set from this frame ...", 15, 38, 96, 14},
    {recording_clock::kNoteText, Text, "", 15, 56, 200, 18},
    {recording_clock::kAsRecordedCheck, CheckBox, "Show the time as the camera recorded it", 7, 83, 216, 10},
    {kNoControlId, Text, "Hold the caption over dropouts of up to", 7, 101, 140, 8},
    {recording_clock::kHoldField, Edit, "", 149, 99, 26, 12, kCsNumber},
    {recording_clock::kHoldSpin, UpDown, "", 175, 99, 10, 12, kCsSetBuddyInt},
    {kNoControlId, Text, "frames", 189, 101, 34, 8},
    {kOk, PushButton, "OK", 113, 119, 50, 14, kCsDefault},
    {kCancel, PushButton, "Cancel", 173, 119, 50, 14},
};

constexpr DialogTemplate kRecordingClock = {
    kDialogRecordingClock, "Recording clock", 0, 0, 230, 140, kDsSystemMenu,
    kDialogFont, kDialogFontPoints, kRecordingClockControls,
};

// clang-format on

constexpr std::array<const DialogTemplate*, 9> kTemplates = {
    &kMain,          &kAbout,          &kFormatList,  &kSourcePage,     &kTargetPage,
    &kAppearancePage, &kSummaryPage,   &kRecordingClock, &kOutputs,
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : kTemplates) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

std::span<const DialogTemplate* const> AllDialogTemplates()
{
    return kTemplates;
}
