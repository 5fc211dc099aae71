// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Numbers of the string-table entries that code refers to by name. Tool tips
// have no names here: their numbers are the ids of the controls they describe.
inline constexpr int kStringScriptHeader = 102;
inline constexpr int kStringNotRiffAvi = 103;
inline constexpr int kStringNotDv = 104;
inline constexpr int kStringAviHeader = 105;
inline constexpr int kStringStreamHeader = 106;
inline constexpr int kStringIndex = 107;
inline constexpr int kStringNoMemory = 108;
inline constexpr int kStringFrameRead = 109;
inline constexpr int kStringFramePosition = 111;
// Clips in any container: each names the file on its second line.
inline constexpr int kStringNotDvClip = 112;
inline constexpr int kStringNoDvVideo = 113;         // the file and what it holds
inline constexpr int kStringIndexPastEnd = 114;
inline constexpr int kStringContainerDamaged = 115;
inline constexpr int kStringFileUnopenable = 116;
inline constexpr int kStringErrorCaption = 118;
inline constexpr int kStringSubpictureWrite = 140;  // names the file and the reason
inline constexpr int kStringScriptCreate = 141;     // names the file and the reason
inline constexpr int kStringScriptWrite = 142;      // names the file and the reason
inline constexpr int kStringSettingsUnreadable = 143;  // names the file and the line
inline constexpr int kStringSettingsUnused = 144;      // names the file and the values
inline constexpr int kStringSettingsReadOnly = 145;    // names the file and the reason
inline constexpr int kStringInvalidPicture = 160;
inline constexpr int kStringPictureTooLong = 161;
inline constexpr int kStringFontNameTooLong = 162;
inline constexpr int kStringListCreate = 170;       // names the file and the reason
inline constexpr int kStringListWrite = 171;        // names the file and the reason
inline constexpr int kStringProgramMissing = 172;   // names the programs and their packages
inline constexpr int kStringDvdNotMade = 173;       // says why
inline constexpr int kStringOutputInTheWay = 175;   // names the file and the reason
inline constexpr int kStringOutputLost = 176;       // names the file
inline constexpr int kStringVideoFileNotMade = 177;  // names the file and says why

// The text of entry id, or an empty view when the table has none.
std::string_view StringResource(int id);
