// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/string_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "res/translatable.h"

namespace {

// Keeps the program's numbered English texts in one compile-time table and finds them by binary
// search. Most rows are marked with QT_TRANSLATE_NOOP, which leaves the plain literal in place, so
// a lookup yields English and translation happens elsewhere; the script header is unmarked. The
// search is right only while the rows ascend by number, so sortedById() proves that order during
// the build. Nothing here changes at run time and no call has to come first. Placeholders such as
// %s and %d come back unfilled.
struct StringEntry {
    // Messages and tool tips share this one range of numbers, so a control's id must not equal a
    // message's number. The rows are therefore mixed: the tool tip 119 stands between the messages
    // 118 and 140.
    int id;
    // Views a string literal, which lives as long as the program, so an entry owns nothing and
    // copying it is cheap. The length leaves out the literal's closing zero.
    std::string_view text;
};

// Sorted by id; StringResource() searches it by halves.
constexpr StringEntry kStrings[] = {
    // Tool tips: the number of each is the id of the control it describes.
    {4, QT_TRANSLATE_NOOP("StringTable", "About Orlecto")},
    {9, QT_TRANSLATE_NOOP("StringTable", "Programm help")},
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
    {kStringNotRiffAvi, QT_TRANSLATE_NOOP("StringTable", "This file is not RIFF AVI")},
    {kStringNotDv, QT_TRANSLATE_NOOP("StringTable", "This file not DV format")},
    {kStringAviHeader, QT_TRANSLATE_NOOP("StringTable", "AVI header read error")},
    {kStringStreamHeader, QT_TRANSLATE_NOOP("StringTable", "AVI stream header read error")},
    {kStringIndex, QT_TRANSLATE_NOOP("StringTable", "Index read error")},
    {kStringNoMemory, QT_TRANSLATE_NOOP("StringTable", "Insufficient memory for this operation")},
    {kStringFrameRead, QT_TRANSLATE_NOOP("StringTable", "Frame read error")},
    {kStringFramePosition, QT_TRANSLATE_NOOP("StringTable", "Frame position error")},
    {kStringNotDvClip,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "This file is not a DV clip: it is neither AVI, raw DV, QuickTime nor Matroska\n%s")},
    {kStringNoDvVideo, QT_TRANSLATE_NOOP("StringTable", "This file holds no DV video\n%s")},
    {kStringIndexPastEnd,
     QT_TRANSLATE_NOOP("StringTable",
                       "The frames this file lists reach past its end: the file is cut short\n%s")},
    {kStringContainerDamaged,
     QT_TRANSLATE_NOOP("StringTable", "This file is damaged: its frames cannot be found\n%s")},
    {kStringFileUnopenable, QT_TRANSLATE_NOOP("StringTable", "This file cannot be opened")},
    {kStringErrorCaption, QT_TRANSLATE_NOOP("StringTable", "Error!")},
    {119, QT_TRANSLATE_NOOP("StringTable", "Frames")},  // tool tip of the frames box
    {kStringSubpictureWrite,
     QT_TRANSLATE_NOOP("StringTable", "Cannot write the subpicture file %s: %s")},
    {kStringScriptCreate,
     QT_TRANSLATE_NOOP("StringTable", "Cannot create the subtitle script %s: %s")},
    {kStringScriptWrite,
     QT_TRANSLATE_NOOP("StringTable", "Cannot write the subtitle script %s: %s")},
    {kStringSettingsUnreadable,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "The settings file %s cannot be read (line %d). The program uses the default settings and "
         "leaves the file as it is.")},
    {kStringSettingsUnused,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "In the settings file %s, these values cannot be used and take their defaults: %s. The "
         "file keeps them as they are until the program saves its settings.")},
    {kStringSettingsReadOnly,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "The settings file %s cannot be written: %s. The program uses its settings, but changes "
         "will not be saved.")},
    {kStringInvalidPicture, QT_TRANSLATE_NOOP("StringTable", "Invalid format. See help.")},
    {kStringPictureTooLong,
     QT_TRANSLATE_NOOP("StringTable", "A picture has at most 29 characters.")},
    {kStringFontNameTooLong,
     QT_TRANSLATE_NOOP("StringTable",
                       "The name of this font is too long to be stored (at most 31 bytes).")},
    {kStringListCreate, QT_TRANSLATE_NOOP("StringTable", "Cannot create the subtitle file %s: %s")},
    {kStringListWrite, QT_TRANSLATE_NOOP("StringTable", "Cannot write the subtitle file %s: %s")},
    {kStringProgramMissing,
     QT_TRANSLATE_NOOP("StringTable", "No DVD is made: %s. The other outputs are written.")},
    {kStringDvdNotMade, QT_TRANSLATE_NOOP("StringTable", "The DVD was not made: %s")},
    {kStringOutputInTheWay,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Nothing was written: %s stands where an output file goes, and is not replaced: %s")},
    {kStringOutputLost,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "The file %s was removed, replaced or changed by another program while this run wrote "
         "it. The run is stopped.")},
    {kStringVideoFileNotMade, QT_TRANSLATE_NOOP("StringTable", "The video file was not made: %s")},
    // Tool tips of the controls 1000 and up.
    {1000,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Choice of source DV clip: AVI, raw DV (.dv, .dif), QuickTime (.mov) or Matroska (.mkv)")},
    {1001, QT_TRANSLATE_NOOP("StringTable", "Choice target path and file name pattern")},
    {1003, QT_TRANSLATE_NOOP("StringTable", "Path, where the subtitles will be created")},
    {1004, QT_TRANSLATE_NOOP("StringTable", "Source AVI path")},
    {1005, QT_TRANSLATE_NOOP("StringTable", "Pattern for file names")},
    {1007, QT_TRANSLATE_NOOP("StringTable", "Preview slider")},
    {1008, QT_TRANSLATE_NOOP("StringTable", "Preview zoom 100%")},
    {1009, QT_TRANSLATE_NOOP("StringTable", "Preview zoom 50%")},
    {1010, QT_TRANSLATE_NOOP("StringTable", "X - position of text")},
    {1013, QT_TRANSLATE_NOOP("StringTable", "Y - position of text")},
    {1015, QT_TRANSLATE_NOOP("StringTable", "Select date format")},
    {1016, QT_TRANSLATE_NOOP("StringTable", "Edit pattern here")},
    {1018, QT_TRANSLATE_NOOP("StringTable", "Choice font for text")},
    {1019, QT_TRANSLATE_NOOP("StringTable", "Select time format")},
    {1021, QT_TRANSLATE_NOOP("StringTable", "Change date and time order")},
    {1022, QT_TRANSLATE_NOOP("StringTable", "Change date and time order")},
    {1023, QT_TRANSLATE_NOOP("StringTable", "Set 1 second step")},
    {1024, QT_TRANSLATE_NOOP("StringTable", "Choice transparency for text")},
    {1025, QT_TRANSLATE_NOOP("StringTable", "Set 1 minute step")},
    {1026, QT_TRANSLATE_NOOP("StringTable", "Choice transparency for texts border")},
    {1028, QT_TRANSLATE_NOOP("StringTable", "Set 1 day step")},
    {1029, QT_TRANSLATE_NOOP("StringTable", "Select text align")},
    {1031, QT_TRANSLATE_NOOP("StringTable", "Previous settings page")},
    {1032, QT_TRANSLATE_NOOP("StringTable", "Next settings page")},
    {1033, QT_TRANSLATE_NOOP("StringTable", "Start / Stop subtitles creating")},
    {1034, QT_TRANSLATE_NOOP("StringTable", "Clips timecode")},
    {1035, QT_TRANSLATE_NOOP("StringTable", "Enable / disable text border")},
    {1036, QT_TRANSLATE_NOOP("StringTable", "Edit time formats")},
    {1037, QT_TRANSLATE_NOOP("StringTable", "Edit date formats")},
    {1040, QT_TRANSLATE_NOOP("StringTable", "Add pattern from edit to list")},
    {1042, QT_TRANSLATE_NOOP("StringTable", "Remove pattern from list")},
    {1044, QT_TRANSLATE_NOOP("StringTable", "Update pattern")},
    {1050, QT_TRANSLATE_NOOP("StringTable", "Leave the programm")},
};

// Looks for the first pair of neighbours in the wrong order; reaching the end means there is none.
// Comparing neighbours is enough, because if each number is below the next, the whole table
// ascends. With 118, 119, 140 the search runs on, while 140 followed by 119 would stop it and make
// the result false.
constexpr bool sortedById()
{
    // Strictly: a number given twice would hide one of its texts.
    return std::adjacent_find(std::begin(kStrings), std::end(kStrings),
                              [](const StringEntry& a, const StringEntry& b) {
                                  // True marks a fault, so equality has to count as one: 1021
                                  // before 1022 gives false and passes, 1022 before 1022 gives
                                  // true and fails. The texts are not compared, so two numbers may
                                  // carry the same words.
                                  return a.id >= b.id;
                              }) == std::end(kStrings);
}
// A misplaced row stops the build here instead of making lookups miss at run time. The message
// numbers come from the header, so changing one there can also mean moving its row.
static_assert(sortedById(), "kStrings must stay sorted by id, each number once");

}  // namespace

// Takes any int, negative ones included. No row has an empty text, so an empty result means that
// the number is not in the table, as with 1002, which has no tool tip.
std::string_view StringResource(int id)
{
    // Finds the first row whose number is not below id, which is not yet proof of a match: 1003
    // lands on its own row, but 1002 lands on 1003 as well. The lambda compares a row with a plain
    // int, so no StringEntry has to be built for the search.
    const auto* found =
        std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                         [](const StringEntry& entry, int wanted) { return entry.id < wanted; });
    // The test for the end must come first, because the end iterator points at no row: 1051 lies
    // above the last number, 1050, and gets there. The second test rejects a gap: 110 lands on 111
    // and is refused.
    if (found == std::end(kStrings) || found->id != id) {
        // This view's data() is null, so check for emptiness before handing the pointer to
        // anything that expects a C string.
        return {};
    }
    // Only the pointer and length are copied; the view stays valid for the whole run.
    return found->text;
}
