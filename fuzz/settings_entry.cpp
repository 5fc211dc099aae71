// A settings file's bytes, then a load (the record's construction) and a save
// (its destruction), twice over. Whatever the bytes:
// - every loaded value is one the program can use (counts, slot lengths);
// - what one save stores, the next load reads back unchanged, and saving that
//   again writes the same bytes: no value drifts from run to run;
// - a file the program cannot use is left exactly as it was.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/utf8_text.h"
#include "settings/settings.h"
#include "settings/settings_key.h"

namespace {

struct Workspace {
    std::filesystem::path folder;
    Workspace()
    {
        std::error_code error;
        const std::filesystem::path shm("/dev/shm");
        const auto base =
            std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "orlecto-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
        }
    }
    ~Workspace()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

Workspace& TheWorkspace()
{
    static Workspace workspace;
    return workspace;
}

// The persisted part of the record in a form that compares exactly (the
// doubles by their bits, so a NaN equals itself).
struct Persisted {
    std::vector<int64_t> numbers;
    std::vector<std::string> pictures;
    LOGFONTA font;
    friend bool operator==(const Persisted&, const Persisted&) = default;
};

Persisted Snapshot(const SettingsValues& s)
{
    Persisted p;
    p.numbers = {s.step, s.timeup, s.lines, s.timeformat, s.dateformat,
                 int64_t(std::bit_cast<uint64_t>(s.x)), int64_t(std::bit_cast<uint64_t>(s.y)),
                 s.align, s.drawoutline, s.color1, s.color2, s.contrast1, s.contrast2,
                 s.timecount, s.datecount};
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

Persisted LoadAndSave()
{
    Settings settings;
    CheckList(settings.datelist, settings.datecount);
    CheckList(settings.timelist, settings.timecount);
    FuzzCheck(settings.datelist[0] == " " && settings.timelist[0] == " ", "slot 0 hides its part");
    return Snapshot(settings);
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every opening of the file parses a copy in a scratch folder; keep
    // those in memory too.
    setenv("TMPDIR", TheWorkspace().folder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fresh name every time: QSettings caches what it parsed by path.
    static uint64_t serial = 0;
    const auto path = TheWorkspace().folder / ("Orlecto-" + std::to_string(++serial) + ".conf");
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    setenv("ORLECTO_SETTINGS", path.c_str(), 1);
    const bool usable = SettingsKey(QString::fromStdString(path.string())).isOpen();

    const Persisted first = LoadAndSave();
    const std::vector<uint8_t> saved = FileBytes(path);
    FuzzCheck(usable || saved == std::vector<uint8_t>(data, data + size),
              "a file that cannot be used is kept as it was");
    const Persisted second = LoadAndSave();
    FuzzCheck(first == second, "a saved record loads back unchanged");
    FuzzCheck(FileBytes(path) == saved, "saving what was loaded writes the same file");

    std::error_code error;
    std::filesystem::remove(path, error);
    return 0;
}
