// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/string_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct StringEntry {
    int id;
    std::string_view text;
};

// Sorted by id; StringResource() searches it by halves.
constexpr StringEntry kStrings[] = {
    // Tool tips: the number of each is the id of the control it describes.
    {4, "About Orlecto"},
    {9, "Programm help"},
    {kStringScriptHeader,
     "st_format\t2\r\n"
     "SubTitle\tOrlecto_%s\r\n"
     "Display_Start\tNon_Forced\r\n"
     "Pixel_Area\t(2 %d)\r\n"
     "Display_Area\t(0 2 %d %d)\r\n"
     "Color\t(%d %d 3 4)\r\n"
     "Contrast\t(%d %d 0 0)\r\n"
     "E2\t(0 0 0\t= = =)\r\n"
     "E1\t(255 0 0\t= = =)\r\n"
     "PA\t(0 0 0\t= = =)\r\n"
     "BG\t(255 255 255\t= = =)\r\n"
     "directory\t%s\r\n"
     "#############################################################\r\n"
     "SP_NUMBER\tSTART\tEND\tFILE_MAME\r\n"},
    {kStringNotRiffAvi, "This file is not RIFF AVI"},
    {kStringNotDv, "This file not DV format"},
    {kStringAviHeader, "AVI header read error"},
    {kStringStreamHeader, "AVI stream header read error"},
    {kStringIndex, "Index read error"},
    {kStringNoMemory, "Insufficient memory for this operation"},
    {kStringFrameRead, "Frame read error"},
    {kStringFramePosition, "Frame position error"},
    {kStringNotDvClip,
     "This file is not a DV clip: it is neither AVI, raw DV, QuickTime nor Matroska\n%s"},
    {kStringNoDvVideo, "This file holds no DV video\n%s"},
    {kStringIndexPastEnd,
     "The frames this file lists reach past its end: the file is cut short\n%s"},
    {kStringContainerDamaged, "This file is damaged: its frames cannot be found\n%s"},
    {kStringFileUnopenable, "This file cannot be opened"},
    {kStringErrorCaption, "Error!"},
    {119, "Frames"},  // tool tip of the frames box
    {kStringSubpictureWrite, "Cannot write the subpicture file %s: %s"},
    {kStringScriptCreate, "Cannot create the subtitle script %s: %s"},
    {kStringScriptWrite, "Cannot write the subtitle script %s: %s"},
    {kStringSettingsUnreadable,
     "The settings file %s cannot be read (line %d). The program uses the default settings and "
     "leaves the file as it is."},
    {kStringSettingsUnused,
     "In the settings file %s, these values cannot be used and take their defaults: %s. The "
     "file keeps them as they are until the program saves its settings."},
    {kStringSettingsReadOnly,
     "The settings file %s cannot be written: %s. The program uses its settings, but changes "
     "will not be saved."},
    {kStringInvalidPicture, "Invalid format. See help."},
    {kStringPictureTooLong, "A picture has at most 29 characters."},
    {kStringFontNameTooLong, "The name of this font is too long to be stored (at most 31 bytes)."},
    {kStringListCreate, "Cannot create the subtitle file %s: %s"},
    {kStringListWrite, "Cannot write the subtitle file %s: %s"},
    {kStringProgramMissing, "No DVD is made: %s. The other outputs are written."},
    {kStringDvdNotMade, "The DVD was not made: %s"},
    {kStringOutputInTheWay,
     "Nothing was written: %s stands where an output file goes, and is not replaced: %s"},
    {kStringOutputLost,
     "The file %s was removed, replaced or changed by another program while this run wrote "
     "it. The run is stopped."},
    {kStringVideoFileNotMade, "The video file was not made: %s"},
    // Tool tips of the controls 1000 and up.
    {1000, "Choice of source DV clip: AVI, raw DV (.dv, .dif), QuickTime (.mov) or Matroska (.mkv)"},
    {1001, "Choice target path and file name pattern"},
    {1003, "Path, where the subtitles will be created"},
    {1004, "Source AVI path"},
    {1005, "Pattern for file names"},
    {1007, "Preview slider"},
    {1008, "Preview zoom 100%"},
    {1009, "Preview zoom 50%"},
    {1010, "X - position of text"},
    {1013, "Y - position of text"},
    {1015, "Select date format"},
    {1016, "Edit pattern here"},
    {1018, "Choice font for text"},
    {1019, "Select time format"},
    {1021, "Change date and time order"},
    {1022, "Change date and time order"},
    {1023, "Set 1 second step"},
    {1024, "Choice transparency for text"},
    {1025, "Set 1 minute step"},
    {1026, "Choice transparency for texts border"},
    {1028, "Set 1 day step"},
    {1029, "Select text align"},
    {1031, "Previous settings page"},
    {1032, "Next settings page"},
    {1033, "Start / Stop subtitles creating"},
    {1034, "Clips timecode"},
    {1035, "Enable / disable text border"},
    {1036, "Edit time formats"},
    {1037, "Edit date formats"},
    {1040, "Add pattern from edit to list"},
    {1042, "Remove pattern from list"},
    {1044, "Update pattern"},
    {1050, "Leave the programm"},
};

constexpr bool sortedById()
{
    // Strictly: a number given twice would hide one of its texts.
    return std::adjacent_find(std::begin(kStrings), std::end(kStrings),
                              [](const StringEntry& a, const StringEntry& b) {
                                  return a.id >= b.id;
                              }) == std::end(kStrings);
}
static_assert(sortedById(), "kStrings must stay sorted by id, each number once");

}  // namespace

std::string_view StringResource(int id)
{
    const auto* found = std::lower_bound(
        std::begin(kStrings), std::end(kStrings), id,
        [](const StringEntry& entry, int wanted) { return entry.id < wanted; });
    if (found == std::end(kStrings) || found->id != id) {
        return {};
    }
    return found->text;
}
