// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_templates.h"

#include <array>

namespace {

using enum ControlKind;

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
    {1033, OwnerDrawButton, "S T A R T", 31, 14, 154, 19, kCsHidden},
    {1031, PushButton, " << Prev", 104, 206, 50, 14},
    {1032, PushButton, "Next >>", 156, 206, 50, 14},
    {1050, PushButton, "Exit", 7, 206, 50, 14},
    {kNoControlId, Line, "", 212, 7, 1, 213},
    {1008, RadioButton, "100%", 224, 7, 29, 12, kCsGroup | kCsPushLike},
    {1009, RadioButton, "50%", 253, 7, 29, 12, kCsPushLike},
    {1034, Edit, "", 286, 7, 49, 12, kCsReadOnly | kCsCenter},
    {119, Edit, "", 338, 7, 39, 12, kCsReadOnly | kCsCenter},
    {9, PushButton, "Help", 420, 7, 36, 12},
    {4, PushButton, "About...", 460, 7, 36, 12},
    {1030, Text, "", 224, 20, 20, 20, kCsHidden},
    {1007, TrackBar, "", 218, 44, 98, 22},
};

constexpr DialogTemplate kMain = {
    kDialogMain, "Orlecto", 0, 0, 503, 227,
    kDsSystemMenu | kDsMinimizeBox | kDsToolTips,
    kDialogFont, kDialogFontPoints, kMainControls,
};

// The version line replaces the text of 1027 when the box opens.
constexpr DialogControl kAboutControls[] = {
    {1, PushButton, "OK", 228, 101, 50, 14, kCsDefault},
    {1027, Text, "Orlecto Version", 161, 7, 181, 8, kCsCenter},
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
    {1016, Edit, "", 7, 7, 150, 12},
    {1038, ListBox, "", 7, 24, 150, 76},
    {1040, PushButton, "Add", 164, 7, 58, 14},
    {1044, PushButton, "Update", 164, 24, 58, 14},
    {1042, PushButton, "Remove", 164, 41, 58, 14},
    {1043, PushButton, "Help", 164, 62, 58, 14},
    {kNoControlId, Text, "Example for Tuesday, May 07 2002, 09:03:07 AM", 7, 106, 215, 8},
    {1045, Text, "", 7, 117, 215, 8},
    {1, PushButton, "OK", 112, 131, 50, 14, kCsDefault},
    {2, PushButton, "Cancel", 172, 131, 50, 14},
};

// What one run writes, and the options of the scene and disc outputs.
constexpr DialogControl kOutputsControls[] = {
    {kNoControlId, GroupBox, "Subtitles", 7, 7, 206, 40},
    {1060, CheckBox, "sst: script and BMPs", 14, 19, 94, 10},
    {1061, CheckBox, "spumux: XML and PNGs", 110, 19, 98, 10},
    {1062, CheckBox, "srt: SubRip", 14, 32, 94, 10},
    {1063, CheckBox, "vtt: WebVTT", 110, 32, 98, 10},
    {kNoControlId, GroupBox, "Scenes and the disc", 7, 51, 206, 90},
    {1067, CheckBox, "chapters: chapter list", 14, 63, 94, 10},
    {1068, CheckBox, "dvd: DVD-Video folder", 110, 63, 98, 10},
    {1069, CheckBox, "iso: its disc image", 110, 76, 98, 10},
    {kNoControlId, Text, "New scene after a jump of (s):", 14, 94, 120, 8},
    {1070, Edit, "", 150, 92, 40, 12, kCsNumber},
    {1071, CheckBox, "Subtitles shown from the start", 14, 108, 150, 10},
    {kNoControlId, Text, "Subtitle language (two letters):", 14, 124, 120, 8},
    {1072, Edit, "", 150, 122, 20, 12},
    {1, PushButton, "OK", 108, 148, 50, 14, kCsDefault},
    {2, PushButton, "Cancel", 163, 148, 50, 14},
};

constexpr DialogTemplate kOutputs = {
    kDialogOutputs, "Outputs", 0, 0, 220, 169, kDsSystemMenu,
    kDialogFont, kDialogFontPoints, kOutputsControls,
};

constexpr DialogTemplate kFormatList = {
    kDialogFormatList, "Format", 0, 0, 229, 152, kDsSystemMenu | kDsToolTips,
    kDialogFont, kDialogFontPoints, kFormatListControls,
};

// Pages are 192 x 186 at 11, 10 inside the main window's page frame, which
// ends at 207, 200; the summary page starts lower (11, 35) and is shorter.
constexpr DialogControl kSourceControls[] = {
    {1000, PushButton, "Source AVI ...", 4, 4, 70, 14},
    {1004, Edit, "", 4, 22, 184, 36, kCsReadOnly | kCsMultiline},
    {kNoControlId, Text, "Format:", 4, 66, 40, 8},
    {1046, Text, "", 46, 66, 142, 8},
    {kNoControlId, Text, "Duration:", 4, 78, 40, 8},
    {1047, Text, "", 46, 78, 142, 8},
    {kNoControlId, Text, "Type:", 4, 90, 40, 8},
    {1048, Text, "", 46, 90, 142, 8},
};

constexpr DialogTemplate kSourcePage = {
    kDialogSourcePage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kSourceControls,
};

constexpr DialogControl kTargetControls[] = {
    {1001, PushButton, "Target ...", 4, 4, 70, 14},
    {kNoControlId, Text, "Target folder", 4, 24, 184, 8},
    {1003, Edit, "", 4, 34, 184, 30, kCsReadOnly | kCsMultiline},
    {kNoControlId, Text, "Target file name", 4, 70, 184, 8},
    {1005, Edit, "", 4, 80, 184, 12, kCsReadOnly},
    {kNoControlId, GroupBox, "Subtitles step", 4, 100, 184, 52},
    {1023, RadioButton, "one second", 12, 114, 80, 10, kCsGroup},
    {1025, RadioButton, "one minute", 12, 126, 80, 10},
    {1028, RadioButton, "one day", 12, 138, 80, 10},
    // The chosen outputs on one line; the button opens their dialog (118).
    // Ids past the string table's, so they show no tool tip of another's.
    {kNoControlId, GroupBox, "Outputs", 4, 154, 184, 28},
    {1065, Text, "", 10, 167, 128, 8},
    {1066, PushButton, "Outputs ...", 140, 164, 44, 14},
};

constexpr DialogTemplate kTargetPage = {
    kDialogTargetPage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kTargetControls,
};

// 1025, 1040 and 1042 carry the numbers of tips written for other dialogs
// ("Set 1 minute step", "Add pattern from edit to list", "Remove pattern from
// list"), which would mislead here, so they show none.
constexpr DialogControl kAppearanceControls[] = {
    {kNoControlId, Text, "Time format", 4, 4, 100, 8},
    {1019, ComboBox, "", 4, 13, 100, 12},
    {1036, PushButton, "Edit time formats ...", 108, 12, 80, 14},
    {kNoControlId, Text, "Date format", 4, 30, 100, 8},
    {1015, ComboBox, "", 4, 39, 100, 12},
    {1037, PushButton, "Edit date formats ...", 108, 38, 80, 14},
    {1021, RadioButton, "Time before Date", 4, 57, 88, 10, kCsGroup},
    {1022, RadioButton, "Date before Time", 4, 68, 88, 10},
    {1056, RadioButton, "One line", 100, 57, 88, 10, kCsGroup},
    {1057, RadioButton, "Two lines", 100, 68, 88, 10},
    {kNoControlId, GroupBox, "Position", 4, 80, 88, 46},
    {kNoControlId, Text, "X =", 12, 96, 16, 8},
    {1010, Edit, "", 30, 94, 36, 12, kCsNumber},
    {1011, UpDown, "", 66, 94, 10, 12, kCsSetBuddyInt},
    {kNoControlId, Text, "Y =", 12, 110, 16, 8},
    {1013, Edit, "", 30, 108, 36, 12, kCsNumber},
    {1014, UpDown, "", 66, 108, 10, 12, kCsSetBuddyInt},
    {1018, PushButton, "Font ...", 100, 82, 88, 14},
    {kNoControlId, Text, "Align", 100, 102, 30, 8},
    {1029, ComboBox, "Left\nCenter\nRight", 132, 100, 56, 12},
    {1035, CheckBox, "Outline", 100, 116, 88, 10},
    {kNoControlId, GroupBox, "Color", 4, 130, 88, 52},
    {kNoControlId, Text, "Text", 12, 144, 32, 8},
    {1040, Text, "", 46, 142, 24, 12, kCsNoToolTip},
    {1025, UpDown, "", 70, 142, 10, 12, kCsNoToolTip},
    {kNoControlId, Text, "Outline", 12, 162, 32, 8},
    {1042, Text, "", 46, 160, 24, 12, kCsNoToolTip},
    {1027, UpDown, "", 70, 160, 10, 12},
    {kNoControlId, GroupBox, "Transparency", 100, 130, 88, 52},
    {kNoControlId, Text, "Text", 108, 144, 32, 8},
    {1039, Text, "", 142, 142, 24, 12},
    {1024, UpDown, "", 166, 142, 10, 12},
    {kNoControlId, Text, "Outline", 108, 162, 32, 8},
    {1041, Text, "", 142, 160, 24, 12},
    {1026, UpDown, "", 166, 160, 10, 12},
};

constexpr DialogTemplate kAppearancePage = {
    kDialogAppearancePage, "", 11, 10, 192, 186, kDsChild | kDsToolTips,
    kDialogFont, kDialogFontPoints, kAppearanceControls,
};

constexpr DialogControl kSummaryControls[] = {
    {kNoControlId, Text, "SOURCE:", 4, 4, 50, 8},
    {1004, Text, "", 56, 4, 132, 26},
    {kNoControlId, Text, "Format:", 4, 34, 50, 8},
    {1046, Text, "", 56, 34, 132, 8},
    {kNoControlId, Text, "Duration:", 4, 46, 50, 8},
    {1047, Text, "", 56, 46, 132, 8},
    {kNoControlId, Text, "Type:", 4, 58, 50, 8},
    {1048, Text, "", 56, 58, 132, 8},
    {kNoControlId, Text, "TARGET:", 4, 72, 50, 8},
    {1001, Text, "", 56, 72, 132, 26},
    {kNoControlId, Text, "Step:", 4, 102, 50, 8},
    {1049, Text, "", 56, 102, 132, 8},
    {kNoControlId, Text, "Outputs:", 4, 114, 50, 8},
    {1064, Text, "", 56, 114, 132, 8},
    {kNoControlId, Text, "Subpictures:", 4, 128, 50, 8},
    {1050, Text, "", 56, 128, 132, 8},
    {kNoControlId, Text, "Elapsed time:", 4, 140, 50, 8},
    {1051, Text, "", 56, 140, 132, 8},
    {kNoControlId, Text, "Stage:", 4, 152, 50, 8},
    {1073, Text, "", 56, 152, 132, 8},
};

constexpr DialogTemplate kSummaryPage = {
    kDialogSummaryPage, "", 11, 35, 192, 160, kDsChild,
    kDialogFont, kDialogFontPoints, kSummaryControls,
};

// clang-format on

constexpr std::array<const DialogTemplate*, 8> kTemplates = {
    &kMain,           &kAbout,          &kFormatList,  &kSourcePage,
    &kTargetPage,     &kAppearancePage, &kSummaryPage, &kOutputs,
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
