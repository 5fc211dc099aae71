// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The numbers of the controls of every dialog, one namespace per template:
// the templates (res/), the windows that find their controls by number (ui/)
// and the tests all read them here. Numbers repeat between dialogs (1050 is
// Exit in the main window and the subpicture count on the summary page), and
// the tool tip of a control is the string-table entry of its number.
namespace control_id {

inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

namespace main_window {
inline constexpr int kAboutButton = 4;
inline constexpr int kHelpButton = 9;
inline constexpr int kFrameBox = 119;
inline constexpr int kSlider = 1007;
inline constexpr int kFullScaleButton = 1008;
inline constexpr int kHalfScaleButton = 1009;
inline constexpr int kPreviewMarker = 1030;  // where the preview sits; no behaviour
inline constexpr int kPrevButton = 1031;
inline constexpr int kNextButton = 1032;
inline constexpr int kStartButton = 1033;
inline constexpr int kTimecodeBox = 1034;
inline constexpr int kExitButton = 1050;
inline constexpr int kPreview = 2000;  // made by the window, not by the template
}  // namespace main_window

namespace about_box {
inline constexpr int kVersionLine = 1027;
}  // namespace about_box

namespace format_list {
inline constexpr int kPictureEdit = 1016;
inline constexpr int kPictureList = 1038;
inline constexpr int kAddButton = 1040;
inline constexpr int kRemoveButton = 1042;
inline constexpr int kHelpButton = 1043;
inline constexpr int kUpdateButton = 1044;
inline constexpr int kExampleText = 1045;
}  // namespace format_list

namespace source_page {
inline constexpr int kChooseButton = 1000;
inline constexpr int kPathField = 1004;
inline constexpr int kFormatText = 1046;
inline constexpr int kDurationText = 1047;
inline constexpr int kTypeText = 1048;
}  // namespace source_page

namespace target_page {
inline constexpr int kChooseButton = 1001;
inline constexpr int kFolderField = 1003;
inline constexpr int kPatternField = 1005;
inline constexpr int kOneSecond = 1023;
inline constexpr int kOneMinute = 1025;
inline constexpr int kOneDay = 1028;

// One check box per written output, its label the output's name, in a row
// under "Outputs" at x, width wide (dialog units). Numbers past the string
// table's, so the boxes show no tool tip of another's.
struct OutputBox {
    int id;
    std::string_view text;
    std::string_view label;  // the text with its mnemonic
    int x, width;
};
inline constexpr std::array<OutputBox, 4> kOutputBoxes{{
    {1060, "sst", "ss&t", 12, 40},
    {1061, "spumux", "sp&umux", 54, 44},
    {1062, "srt", "s&rt", 100, 40},
    {1063, "vtt", "&vtt", 142, 40},
}};
}  // namespace target_page

namespace appearance_page {
inline constexpr int kXField = 1010;
inline constexpr int kXSpin = 1011;
inline constexpr int kYField = 1013;
inline constexpr int kYSpin = 1014;
inline constexpr int kDateList = 1015;
inline constexpr int kFontButton = 1018;
inline constexpr int kTimeList = 1019;
inline constexpr int kTimeFirst = 1021;
inline constexpr int kDateFirst = 1022;
inline constexpr int kTextContrastSpin = 1024;
inline constexpr int kTextColourSpin = 1025;
inline constexpr int kOutlineContrastSpin = 1026;
inline constexpr int kOutlineColourSpin = 1027;
inline constexpr int kAlignList = 1029;
inline constexpr int kOutlineCheck = 1035;
inline constexpr int kEditTimes = 1036;
inline constexpr int kEditDates = 1037;
inline constexpr int kTextContrast = 1039;
inline constexpr int kTextColour = 1040;
inline constexpr int kOutlineContrast = 1041;
inline constexpr int kOutlineColour = 1042;
inline constexpr int kOneLine = 1056;
inline constexpr int kTwoLines = 1057;
}  // namespace appearance_page

namespace summary_page {
inline constexpr int kTargetText = 1001;
inline constexpr int kSourceText = 1004;
inline constexpr int kFormatText = 1046;
inline constexpr int kDurationText = 1047;
inline constexpr int kTypeText = 1048;
inline constexpr int kStepText = 1049;
inline constexpr int kSubpicturesText = 1050;
inline constexpr int kElapsedText = 1051;
inline constexpr int kOutputsText = 1064;
inline constexpr int kRunEndText = 1065;  // how the last run ended
}  // namespace summary_page

}  // namespace control_id
