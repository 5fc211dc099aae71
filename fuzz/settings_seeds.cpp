// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds of the settings target: files the program itself writes (defaults,
// full picture lists, every value changed) and hand-written ones with the
// faults an edited or damaged file has.

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/seed_folder.h"
#include "settings/settings.h"

namespace {

// The file that the record writes after change has been applied to it.
std::vector<uint8_t> WrittenBy(const std::function<void(Settings&)>& change)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("Orlecto.conf")).toStdString();
    // Set before the record is constructed, since construction loads from this path. The folder is
    // new, so the record starts without a settings file.
    setenv("ORLECTO_SETTINGS", path.c_str(), 1);
    {
        // The inner scope matters: the record saves when destroyed, so it must end before the file
        // is read below.
        Settings settings;
        change(settings);
    }
    unsetenv("ORLECTO_SETTINGS");
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Fills the slots from 2 up and leaves 0 and 1 at their defaults. With seven slots, slot 6 takes
// element 4, the last of each array; more slots would need more pictures here.
void FullLists(Settings& s)
{
    const char* dates[] = {"d MMMM yyyy", "dddd", "yyyy-MM-dd", "'Tape' yy", "MMM d, yyyy gg"};
    const char* times[] = {"h:mm tt", "HH'h'mm", "H:mm:ss", "t", "hh:mm:ss tt"};
    for (int slot = 2; slot < kPictureSlots; ++slot) {
        s.datelist[slot] = dates[slot - 2];
        s.timelist[slot] = times[slot - 2];
    }
    s.datecount = s.timecount = kPictureSlots;
    s.dateformat = 6;
    s.timeformat = 3;
}

// Starts from the defaults, so a field not assigned here keeps its default in the seed.
void EveryValueChanged(Settings& s)
{
    s.step = 2;
    s.timeup = 0;
    s.lines = 1;
    s.x = 0.5;
    s.y = 0.0625;
    s.font.lfHeight = 40;
    s.font.lfWeight = 700;
    s.font.lfItalic = 1;
    std::string_view face = "Liberation Serif";
    std::copy(face.begin(), face.end(), s.font.lfFaceName);
    s.align = 1;
    s.drawoutline = 0;
    s.color1 = 15;
    s.color2 = 0;
    s.contrast1 = 0;
    s.contrast2 = 15;
    // Four letters of two bytes each plus six ASCII characters: 10 code points in 14 bytes, which
    // tells a limit on characters from one on bytes.
    s.datelist[2] = "\xd0\x94\xd0\xb0\xd1\x82\xd0\xb0 dd.MM";  // Cyrillic text
    // Slot 2 is the third slot, so the count must rise to 3 for it to be in use.
    s.datecount = 3;
}

std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

}  // namespace

// Single results are ignored because seeds.ok() remembers a failure, so the remaining seeds are
// still written.
bool MakeSettingsSeeds(SeedFolder& seeds)
{
    seeds.Store("written-defaults", WrittenBy([](Settings&) {}));
    seeds.Store("written-full-lists", WrittenBy(FullLists));
    seeds.Store("written-every-value", WrittenBy(EveryValueChanged));
    seeds.Store("empty", {});
    seeds.Store("unclosed-section", Bytes("[General\nstep=2\nlines=1\n"));
    seeds.Store("line-without-equals", Bytes("[General]\nstep=2\nthis is no setting\n"));
    // The numbering skips df02 and df04.
    seeds.Store("gapped-pictures", Bytes("[General]\ndf03=yyyy\ndf05=d MMM\ntf07=HH\n"));
    // The three pictures are 28, 29 and 30 characters long, so a change of even one character in
    // the length matters.
    seeds.Store("picture-lengths",
                Bytes("[General]\ndf02=1234567890123456789012345678\n"
                      "df03=12345678901234567890123456789\ntf02=123456789012345678901234567890\n"));
    seeds.Store("out-of-range", Bytes("[General]\nstep=7\nalign=-1\ncolor1=16\ncontrast2=99\n"
                                      "timeformat=4294967295\ndateformat=9\n"));
    // Byte arrays stand where other kinds are expected, with differing lengths: four bytes for
    // step, one for lines, eight for y.
    seeds.Store("wrong-kinds",
                Bytes("[General]\nstep=@ByteArray(\\x2\\0\\0\\0)\nlines=@ByteArray(\\x1)\n"
                      "x=0.5\ny=@ByteArray(\\0\\0\\0\\0\\0\\0\\xf0\\x7f)\n"
                      "font=@ByteArray(\\xe0\\xff\\xff\\xff)\ndf02=@ByteArray(dd)\n"));
    // A quoted comma is text, but Qt's INI format reads an unquoted one as a list separator. The
    // seed also repeats step and puts lines in another section.
    seeds.Store("escapes-and-lists",
                Bytes("[General]\ndf02=\"a, b\"\ntf02=a, b\ndf03=\\x43a\\0b\n"
                      "%U4E00=1\nstep=1\nstep=2\n[Other]\nlines=1\n"));
    seeds.Store("foreign-sections",
                Bytes("; comment\n[General]\nscale=0\n[Main%20Window]\ngeometry=@Rect(0 0 1 1)\n"));
    return seeds.ok();
}
