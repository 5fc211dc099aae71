// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file's bytes, then three runs of the program on it: each a load
// (the record's construction) and a save (its destruction). Whatever the
// bytes:
// - every loaded value is one the program can use (counts, slot lengths);
// - a change made in the first run is there in the second, when the file is
//   one the program can use; a file it cannot use is left exactly as it was;
// - a run that changes nothing loads what the run before saved and writes
//   the file again byte for byte: no value drifts from run to run.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/utf8_text.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

ScratchFolder& TheScratchFolder()
{
    static ScratchFolder folder;
    return folder;
}

// The persisted part of the record in a form that compares exactly (the
// doubles by their bits, so a NaN equals itself).
struct Persisted {
    int32_t step = 0;
    uint32_t datecount = 0;
    std::vector<int64_t> numbers;
    std::vector<std::string> pictures;
    LOGFONTA font;
    friend bool operator==(const Persisted&, const Persisted&) = default;
};

Persisted Snapshot(const SettingsValues& s)
{
    Persisted p;
    p.step = s.step;
    p.datecount = s.datecount;
    p.numbers = {s.step,
                 s.timeup,
                 s.lines,
                 s.timeformat,
                 s.dateformat,
                 int64_t(std::bit_cast<uint64_t>(s.x)),
                 int64_t(std::bit_cast<uint64_t>(s.y)),
                 s.align,
                 s.drawoutline,
                 s.color1,
                 s.color2,
                 s.contrast1,
                 s.contrast2,
                 s.timecount,
                 s.datecount};
    p.font = s.font;
    p.pictures.assign(s.datelist.begin(), s.datelist.end());
    p.pictures.insert(p.pictures.end(), s.timelist.begin(), s.timelist.end());
    return p;
}

void CheckList(const std::array<std::string, kPictureSlots>& list, uint32_t count)
{
    FuzzCheck(count >= 2 && count <= kPictureSlots, "a picture list holds 2 to 7 slots");
    for (uint32_t slot = 0; slot < kPictureSlots; ++slot) {
        const auto length = Utf8CodePoints(list[slot]);
        FuzzCheck(length.has_value(), "a picture is UTF-8");
        FuzzCheck(*length <= kPictureMaxChars, "a picture fits its slot");
        FuzzCheck((slot < count) == !list[slot].empty(), "used slots are filled, free ones empty");
        FuzzCheck(list[slot].find('\0') == std::string::npos, "a picture holds no NUL");
    }
}

// One run of the program: loads, checks, lets change alter the record, saves.
Persisted Run(const std::function<void(Settings&)>& change)
{
    Settings settings;
    CheckList(settings.datelist, settings.datecount);
    CheckList(settings.timelist, settings.timecount);
    FuzzCheck(settings.datelist[0] == " " && settings.timelist[0] == " ", "slot 0 hides its part");
    const Persisted loaded = Snapshot(settings);
    change(settings);
    return loaded;
}

// What a user does in the first run: another step, one more date picture.
void ChangeStepAndAddPicture(Settings& settings)
{
    settings.step = (settings.step + 1) % 3;
    if (settings.datecount < kPictureSlots) {
        settings.datelist[settings.datecount++] = "yyyy";
    }
}

void NoChange(Settings&) {}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::filesystem::path SettingsPath()
{
    return TheScratchFolder().path() / "Orlecto.conf";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every run of the program reads and writes this one file.
    setenv("ORLECTO_SETTINGS", SettingsPath().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = SettingsPath();
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const bool usable = SettingsFile(path.string(), SettingsAccess::ReadWrite).usable();

    const std::vector<uint8_t> input(data, data + size);

    const Persisted first = Run(ChangeStepAndAddPicture);
    const Persisted second = Run(NoChange);
    const std::vector<uint8_t> saved = FileBytes(path);
    if (usable) {
        FuzzCheck(second.step == (first.step + 1) % 3, "a changed step is saved");
        FuzzCheck(second.datecount == std::min<uint32_t>(first.datecount + 1, kPictureSlots),
                  "an added picture is saved");
    } else {
        FuzzCheck(second == first, "a file that cannot be used gives the defaults every time");
        FuzzCheck(saved == input, "a file that cannot be used is kept as it was");
    }
    const Persisted third = Run(NoChange);
    FuzzCheck(third == second, "a saved record loads back unchanged");
    FuzzCheck(FileBytes(path) == saved, "saving what was loaded writes the same file");

    std::error_code error;
    std::filesystem::remove(path, error);
    return 0;
}
