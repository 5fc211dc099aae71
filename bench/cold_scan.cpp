// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/cold_scan.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "job/reader_scan_clip.h"
#include "reader/dv_avi_file.h"
#include "reader/recording_date.h"
#include "tests/fixtures/avi_wrap.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/raw_dv.h"

namespace fs = std::filesystem;

namespace {

// Builds a long clip on disk, times whole processes on it with an emptied page cache, and prints
// their medians and ratios. MeasureColdScan drives it: it settles whether it may run and whether a
// clip is already there, makes the clip and the list of frame positions if not, and hands one
// vector of contenders from Contenders through RunCold to PrintFigures. That vector carries the
// command lines in and the measured times out. PrintFigures picks its rows by index, so the order
// in Contenders and the indices there must change together.
constexpr uint32_t kSceneFrames = 250;
constexpr uint32_t kRepeats = 120;
constexpr uint32_t kFrames = kSceneFrames * kRepeats;  // 20 minutes of PAL
// One factor is widened before multiplying, as 30000 * 144000 = 4320000000 does not fit in 32
// bits. This counts frame data alone, so the finished AVI, with its headers and index, is larger.
constexpr uint64_t kClipBytes = uint64_t{kFrames} * 144000;

// The sync comes first because the kernel drops only clean pages: data still waiting to be written
// would stay in memory and be read from there.
bool DropPageCache()
{
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    // Without the flush the write would wait for the destructor, after the result has been read,
    // and a refusal by the kernel would go unseen.
    drop.flush();
    return static_cast<bool>(drop);
}

// Counts the blocks open to ordinary users, in units of f_frsize. A failed call gives 0, which the
// caller takes as no room.
uint64_t FreeBytes(const fs::path& folder)
{
    struct statvfs info {};
    return ::statvfs(folder.c_str(), &info) == 0 ? uint64_t{info.f_bavail} * info.f_frsize : 0;
}

// A real clip: ffmpeg's frames, every byte on disk. The raw stream of the
// repeated scene is wrapped as dvgrab writes a tape (OpenDML type 1) and
// then removed, so at most two copies are on disk at once.
bool MakeLongClip(const fs::path& work, const fs::path& avi)
{
    const std::string scene = (work / "scene.dv").string();
    const std::string raw = (work / "long.dv").string();
    if (!fixtures::MakeRawDv(scene, fixtures::DvSystem::Pal, {kSceneFrames, {}}) ||
        !fixtures::ConcatenateFiles(std::vector<std::string>(kRepeats, scene), raw)) {
        return false;
    }
    // The ten-second scene is kept in two containers for the short contenders. The QuickTime file
    // is rewrapped from scene.avi, so that one has to be written first.
    const std::string sceneAvi = (work / "scene.avi").string();
    const bool wrapped =
        fixtures::WrapAsAvi(raw, fixtures::AviProducer::DvgrabType1, avi.string(), kFrames) &&
        fixtures::WrapAsAvi(scene, fixtures::AviProducer::DvgrabType1, sceneAvi, kSceneFrames) &&
        fixtures::Rewrap(sceneAvi, fixtures::DvContainer::QuickTime, (work / "scene.mov").string());
    // Both raw streams go before the result is looked at, so they are removed after a failed wrap
    // too.
    fs::remove(raw);
    fs::remove(scene);
    struct stat info {};
    if (!wrapped || ::stat(avi.c_str(), &info) != 0) {
        return false;
    }
    // st_blocks counts units of 512 bytes whatever the file system's block size. At least 99 % of
    // the length must be allocated: a file of 4320000000 bytes needs 4276800000 on disk. Holes are
    // read without touching the disk and would make the cold times too short.
    if (uint64_t(info.st_blocks) * 512 < uint64_t(info.st_size) / 100 * 99) {
        std::printf("cold: the clip came out sparse\n");
        return false;
    }
    return true;
}

// The frames' data positions, for the C loops, as the reader finds them.
bool WritePositions(const fs::path& avi, const fs::path& positions)
{
    // The frame count is checked first, so the list has exactly one entry per frame, and one frame
    // without a position fails the whole list.
    DvAviFile reader;
    if (!reader.Open(avi.string()) || reader.FrameCount() != kFrames) {
        return false;
    }
    std::ofstream list(positions, std::ios::binary);
    for (uint32_t n = 0; n < kFrames; ++n) {
        const auto position = reader.FramePosition(n);
        if (!position) {
            return false;
        }
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) {
            // Lowest byte first, on a machine of either byte order: 0x1234 is written as 34 12 and
            // six zero bytes.
            bytes[i] = static_cast<uint8_t>(*position >> (8 * i));
        }
        list.write(reinterpret_cast<const char*>(bytes), 8);
    }
    return static_cast<bool>(list);
}

// One command line and what came of it. walls has an entry for each counted run that was started;
// ok turns false at the first failure and stays so.
struct Contender {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> walls;
    bool ok = true;
};

// Each round runs every contender once, so a slow change in the machine's load falls on all of
// them alike. With runs at 5 there are six rounds and five times kept.
void RunCold(std::vector<Contender>& contenders, const fs::path& out,
             const std::vector<std::string>& environment, int runs)
{
    for (int i = -1; i < runs; ++i) {  // run -1 settles the disk and the binaries' pages
        for (Contender& contender : contenders) {
            // The output folder is renewed before the cache is dropped, so the sync in
            // DropPageCache also writes out this change and leaves none of it to the timed run.
            fs::remove_all(out);
            fs::create_directories(out);
            // Without an empty cache the run is skipped, since a warm time among the cold ones
            // would pull the median down.
            if (!DropPageCache()) {
                contender.ok = false;
                continue;
            }
            const bench::Run run = bench::RunProcess(contender.argv, environment);
            contender.ok = contender.ok && run.ok;
            // A failed run's time is kept as well; the mark beside the contender's median tells of
            // it.
            if (i >= 0) {
                contender.walls.push_back(run.wall);
            }
        }
    }
}

// PrintFigures relies on places 0, 1, 2, 5, 8 and 9 of this list, so a new contender belongs at
// the end.
std::vector<Contender> Contenders(const fs::path& work, const fs::path& avi,
                                  const fs::path& positions)
{
    const std::string clip = avi.string();
    const std::string list = positions.string();
    const std::string bytes = std::to_string(kDatePackBytes);
    const std::string window = std::to_string(kScanReadAheadFrames);
    // Must lie in the folder that RunCold empties and creates again, which MeasureColdScan passes
    // as out.
    const std::string script = (work / "out" / "cold.sst").string();
    return {
        {"orlecto-batch --step day",
         {ORLECTO_BATCH_PROGRAM, "-q", "--step", "day", clip, script},
         {}},
        // The process's own cold start (its libraries read from the disk
        // again), on the ten-second scene.
        {"orlecto-batch, 250 frames (start-up)",
         {ORLECTO_BATCH_PROGRAM, "-q", "--step", "day", (work / "scene.avi").string(), script},
         {}},
        {"floor: fadvise ahead, date packs",
         {HEAD_READ_FLOOR_PROGRAM, clip, list, bytes, window, "fadvise"},
         {}},
        {"floor: readahead(2), date packs",
         {HEAD_READ_FLOOR_PROGRAM, clip, list, bytes, window, "readahead"},
         {}},
        {"floor: fadvise ahead, 12000-byte heads",
         {HEAD_READ_FLOOR_PROGRAM, clip, list, "12000", window, "fadvise"},
         {}},
        {"plain loop, 12000-byte heads in order", {HEAD_READ_FLOOR_PROGRAM, clip, list}, {}},
        // Other windows, for the choice of the scan's.
        {"floor: fadvise ahead, window 64",
         {HEAD_READ_FLOOR_PROGRAM, clip, list, bytes, "64", "fadvise"},
         {}},
        {"floor: fadvise ahead, window 1024",
         {HEAD_READ_FLOOR_PROGRAM, clip, list, bytes, "1024", "fadvise"},
         {}},
        // What no scan can take back: the command's libraries loaded from
        // the disk, and nothing else done.
        {"orlecto-batch --version (its libraries)", {ORLECTO_BATCH_PROGRAM, "--version"}, {}},
        // The scene in QuickTime, which FFmpeg reads: the media module and
        // its libraries loaded from the disk too.
        {"orlecto-batch, 250 frames in QuickTime",
         {ORLECTO_BATCH_PROGRAM, "-q", "--step", "day", (work / "scene.mov").string(), script},
         {}},
    };
}

void PrintFigures(const std::vector<Contender>& contenders)
{
    const double batch = bench::Median(contenders[0].walls);
    const double startUp = bench::Median(contenders[1].walls);
    const double floor = bench::Median(contenders[2].walls);
    const double plain = bench::Median(contenders[5].walls);
    const double libraries = bench::Median(contenders[8].walls);
    for (const Contender& contender : contenders) {
        std::printf("  %-40s %7.3f s%s\n", contender.name, bench::Median(contender.walls),
                    contender.ok ? "" : "  (A RUN FAILED)");
    }
    std::printf(
        "cold one-day scan against the read-ahead floor at %zu bytes: %.2f x (goal <= 1.3 x)\n",
        kDatePackBytes, batch / floor);
    std::printf(
        "cold one-day scan against the plain 12000-byte loop: %.2f x faster (goal >= 4 x)\n",
        plain / batch);
    // The short run holds the start-up and 250 frames of scanning, so the difference stands for
    // the other 29750 frames. With 3.0 s, 0.4 s and a floor of 2.0 s it prints 2.600 s and 1.30 x.
    std::printf("  the scan less the 250-frame run (the cold start-up): %.3f s, %.2f x the floor\n",
                batch - startUp, (batch - startUp) / floor);
    std::printf("  the scan less the libraries' start-up alone: %.3f s, %.2f x the floor\n",
                batch - libraries, (batch - libraries) / floor);
    std::printf("  the floor itself against the plain 12000-byte loop: %.2f x faster\n",
                plain / floor);
    // Both runs scan the same 250 frames, so what is left is mainly the cost of the other
    // container's path.
    std::printf("  the media module's cold start (QuickTime less AVI, 250 frames): %.3f s\n",
                bench::Median(contenders[9].walls) - startUp);
}

}  // namespace

// Looks at sizes and presence, not at contents. The position list must be exactly 8 * 30000 =
// 240000 bytes, so a change of the frame count makes an older list unfit.
bool KeptClip(const fs::path& avi, const fs::path& positions)
{
    std::error_code error;
    return fs::file_size(avi, error) > kClipBytes && fs::exists(avi.parent_path() / "scene.avi") &&
           fs::exists(avi.parent_path() / "scene.mov") &&
           fs::file_size(positions, error) == 8ull * kFrames;
}

void MeasureColdScan(const fs::path& work, int runs, bool keep)
{
    // Being root is not enough where /proc is mounted read-only, so write access to the file is
    // tested too.
    if (::geteuid() != 0 || ::access("/proc/sys/vm/drop_caches", W_OK) != 0) {
        std::printf("cold: not measured (needs root)\n");
        return;
    }
    const fs::path folder = work / "cold";
    fs::create_directories(folder);
    const fs::path avi = folder / "tape.avi";
    const fs::path positions = folder / "tape.positions";
    const bool kept = KeptClip(avi, positions);
    // Room for the raw stream and the AVI together, plus 1 GiB: 8640000000 + 1073741824 bytes. A
    // kept clip needs no such room.
    if (!kept && FreeBytes(folder) < 2 * kClipBytes + (uint64_t{1} << 30)) {
        std::printf("cold: not measured (needs %.1f GB free in %s)\n", (2 * kClipBytes) / 1e9 + 1,
                    folder.c_str());
        return;
    }
    const auto start = bench::Clock::now();
    if (!kept && (!MakeLongClip(folder, avi) || !WritePositions(avi, positions))) {
        std::printf("cold: not measured (the clip could not be made)\n");
        // Clears away a half-made clip, so that the next run does not meet its remains.
        fs::remove_all(folder);
        return;
    }
    // The strings made inside the call live until the whole statement ends, so their c_str()
    // pointers hold while printf reads them.
    std::printf(
        "cold: %u real PAL frames (%.2f GB, not sparse, dvgrab OpenDML type 1) in %s on %s (%s), "
        "%s; page cache dropped before every run; window %u frames; load %s\n",
        kFrames, kClipBytes / 1e9, folder.c_str(), bench::FileSystemName(folder).c_str(),
        bench::DiskReadAheadText(folder).c_str(),
        kept ? "kept from an earlier run"
             : ("made in " + std::to_string(int(bench::SecondsSince(start))) + " s").c_str(),
        kScanReadAheadFrames, bench::LoadText().c_str());
    auto contenders = Contenders(folder, avi, positions);
    RunCold(contenders, folder / "out", bench::UserEnvironment(work / "config"), runs);
    PrintFigures(contenders);
    std::printf("cold: load at the end %s\n", bench::LoadText().c_str());
    if (!keep) {
        fs::remove_all(folder);
    }
}
