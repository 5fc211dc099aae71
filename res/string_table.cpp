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
    {kStringErrorCaption, "Error!"},
    {kStringSubpictureWrite, "Cannot write the subpicture file %s"},
    {kStringScriptCreate, "Cannot create the subtitle script %s"},
    {kStringScriptWrite, "Cannot write the subtitle script %s"},
};

constexpr bool sortedById()
{
    return std::is_sorted(std::begin(kStrings), std::end(kStrings),
                          [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
}
static_assert(sortedById(), "kStrings must stay sorted by id");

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
