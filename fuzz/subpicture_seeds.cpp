// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds of the subpicture target: the default caption look on both DV frame
// sizes, every alignment, positions at and beyond the edges, the largest and
// smallest fonts, mnemonic ampersands, and frame sizes no canvas can have.

#include <climits>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_output.h"
#include "fuzz/seed_folder.h"

namespace {

// Builds inputs for the subpicture entry by writing fields in the order in which it reads them.
// The first byte holds these mode bits, which choose between bounded and raw fields, so each
// builder must write the form its bits announce. One builder serves the table of looks, the other
// two carry raw sizes or raw looks. A change to the entry's layout has to be repeated in all
// three.
constexpr uint8_t kPlausibleSize = 1;
constexpr uint8_t kPlausiblePosition = 2;
constexpr uint8_t kPlausibleHeight = 4;
// The three bits make 7; bit 3 stays clear, so the alignment is read as a bounded value too.
constexpr uint8_t kPlausible = kPlausibleSize | kPlausiblePosition | kPlausibleHeight;

// Rows of the table fill these fields by position and leave the rest at their defaults, so
// reordering fields would change the seeds. Positions are in thousandths of the frame: 80 becomes
// 0.08 in the entry.
struct Look {
    const char* name;
    int width = 720;
    int height = 576;
    int fontHeight = -32;
    int xPerMille = 80;
    int yPerMille = 750;
    int align = 0;
    bool outline = true;
    std::string_view caption = "09:03:07\n07.05.02";
    uint8_t style = 0;  // italic 1, underline 2, strike-out 4; bits 4 up pick the face
};

// Style 0x13 is italic and underlined with face 1, Liberation Serif; 0x17 adds strike-out. Bit 3
// must stay clear, or the entry would read a face name from the input.
const Look kLooks[] = {
    {"default-pal"},
    {"default-ntsc", 720, 480},
    {"one-line", 720, 576, -32, 80, 750, 0, true, "09:03:07   07.05.02"},
    {"centre", 720, 576, -32, 500, 750, 1},
    {"right-at-left-edge", 720, 576, -32, 0, 750, 2},
    {"bottom-edge", 720, 576, -32, 80, 999},
    {"top-row", 720, 576, -32, 80, 0},
    {"outside-left-top", 720, 576, -32, -300, -300},
    {"no-outline", 720, 576, -32, 80, 750, 0, false},
    {"empty-caption", 720, 576, -32, 80, 750, 0, true, ""},
    {"ampersands", 720, 576, -32, 80, 750, 0, true, "&Tape && 7"},
    {"cell-height", 720, 576, 40, 80, 750, 0, true, "Saturday, 7 May 2002", 0x13},
    {"tiny-font", 720, 576, -1, 80, 750},
    {"huge-font", 720, 576, -120, 10, 100, 0, true, "WWWWWWWWWWWWWWWWWWWWWWWW\nMMMMMMMMMMMMMMMMMMMMMMMMM"},
    {"serif-face", 720, 576, -32, 80, 750, 0, true, "Mai 2002", 0x17},
    {"one-pixel", 1, 1},
    {"narrow", 3, 576},
    {"other-width", 800, 600, -32, 80, 750, 2},
};

std::vector<uint8_t> Seed(const Look& look)
{
    FuzzOutput out;
    out.Byte(kPlausible);
    // The first argument is the lower bound and must equal the one the entry uses, or another
    // value comes back.
    out.InRange(1, look.width).InRange(1, look.height);
    out.InRange(-120, look.fontHeight).InRange(-2, 0).InRange(-1, 400).Byte(look.style);
    out.InRange(-300, look.xPerMille).InRange(-300, look.yPerMille).InRange(0, look.align);
    out.Flag(look.outline).Text(look.caption);
    return out.Data();
}

// Sizes a reader can report from a damaged header.
std::vector<uint8_t> RawSizeSeed(int32_t width, int32_t height)
{
    FuzzOutput out;
    // With the size bit clear, the entry takes width and height as two raw 32-bit values.
    out.Byte(kPlausiblePosition | kPlausibleHeight);
    // The casts keep the bit pattern, so -720 returns as -720 when the entry converts it back.
    out.Le32(uint32_t(width)).Le32(uint32_t(height));
    out.InRange(-120, -32).InRange(-2, 0).InRange(-1, 400).Byte(0);
    out.InRange(-300, 80).InRange(-300, 750).InRange(0, 0);
    out.Flag(true).Text("09:03:07");
    return out.Data();
}

// Values straight from a damaged settings file.
std::vector<uint8_t> RawLookSeed(int32_t fontHeight, double x, double y, int32_t align)
{
    FuzzOutput out;
    // 8 asks for a raw alignment. The position and height bits are clear, so those fields are raw
    // as well; only the size is bounded.
    out.Byte(kPlausibleSize | 8);
    out.InRange(1, 720).InRange(1, 576);
    out.Le32(uint32_t(fontHeight)).InRange(-2, 0).InRange(-1, 400).Byte(0);
    out.Double(x).Double(y).Le32(uint32_t(align));
    out.Flag(true).Text("09:03:07\n07.05.02");
    return out.Data();
}

}  // namespace

bool MakeSubpictureSeeds(SeedFolder& seeds)
{
    for (const Look& look : kLooks) {
        seeds.Store(look.name, Seed(look));
    }
    seeds.Store("size-zero", RawSizeSeed(0, 0));
    seeds.Store("size-negative", RawSizeSeed(-720, 576));
    seeds.Store("size-largest", RawSizeSeed(INT_MAX, INT_MAX));
    // A height of 100000 is above the entry's 2048 limit, so the writer may refuse it without
    // failing the check.
    seeds.Store("size-beyond-canvas", RawSizeSeed(720, 100000));
    seeds.Store("font-height-lowest", RawLookSeed(INT_MIN, 0.08, 0.75, 0));
    seeds.Store("font-height-highest", RawLookSeed(INT_MAX, 0.08, 0.75, 0));
    // Alignment 3 lies just above the plausible range 0 to 2, and the -1 below lies just under it.
    seeds.Store("position-not-a-number", RawLookSeed(-32, std::numeric_limits<double>::quiet_NaN(), 1e300, 3));
    seeds.Store("position-infinite", RawLookSeed(-32, -std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<double>::infinity(), -1));
    return seeds.ok();
}
