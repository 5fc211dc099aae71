// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "res/translatable.h"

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
inline constexpr int kClockButton = 1079;  // "Recording clock ..."
inline constexpr int kClockLine = 1080;    // what the recording clock changes

// Under "Outputs": the chosen outputs on one line, and the button that opens
// the outputs dialog. Numbers past the string table's, so they show no tool
// tip of another's.
inline constexpr int kOutputsLine = 1065;
inline constexpr int kOutputsButton = 1066;
}  // namespace target_page
namespace outputs_dialog {
// One check box per written output: the output's name, the box's text (shown
// translated, res/translatable.h) and its place (dialog units, 10 high).
struct OutputBox {
    int id;
    std::string_view name;
    std::string_view text;
    int x, y, width;
};
inline constexpr std::array<OutputBox, 9> kOutputBoxes{{
    {1060, "sst", QT_TRANSLATE_NOOP("COutputsDlg", "sst: script and BMPs"), 14, 19, 94},
    {1061, "spumux", QT_TRANSLATE_NOOP("COutputsDlg", "spumux: XML and PNGs"), 110, 19, 98},
    {1062, "srt", QT_TRANSLATE_NOOP("COutputsDlg", "srt: SubRip"), 14, 32, 94},
    {1063, "vtt", QT_TRANSLATE_NOOP("COutputsDlg", "vtt: WebVTT"), 110, 32, 98},
    {1067, "chapters", QT_TRANSLATE_NOOP("COutputsDlg", "chapters: chapter list"), 14, 63, 94},
    {1068, "dvd", QT_TRANSLATE_NOOP("COutputsDlg", "dvd: DVD-Video folder"), 110, 63, 98},
    {1069, "iso", QT_TRANSLATE_NOOP("COutputsDlg", "iso: its disc image"), 110, 76, 98},
    {1083, "mkv", QT_TRANSLATE_NOOP("COutputsDlg", "mkv: Matroska file"), 14, 76, 94},
    {1065, "mp4", QT_TRANSLATE_NOOP("COutputsDlg", "mp4: to watch, dated"), 14, 90, 94},
}};
inline constexpr int kSceneGapField = 1070;
inline constexpr int kSubtitlesShownCheck = 1071;
inline constexpr int kLanguageField = 1072;
inline constexpr int kMkvSubtitlesShownCheck = 1084;
inline constexpr int kMp4QualityField = 1074;
}  // namespace outputs_dialog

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
inline constexpr int kLanguageList = 1067;  // the language of day and month names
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
inline constexpr int kClockText = 1081;
inline constexpr int kNamesText = 1082;
inline constexpr int kStageText = 1073;
inline constexpr int kRunEndText = 1065;  // how the last run ended
}  // namespace summary_page

namespace recording_clock {
inline constexpr int kSignList = 1070;
inline constexpr int kDaysField = 1071;
inline constexpr int kDaysSpin = 1072;
inline constexpr int kTimeField = 1073;
inline constexpr int kSetFromFrameButton = 1074;
inline constexpr int kNoteText = 1075;
inline constexpr int kAsRecordedCheck = 1076;
inline constexpr int kHoldField = 1077;
inline constexpr int kHoldSpin = 1078;
}  // namespace recording_clock

}  // namespace control_id
