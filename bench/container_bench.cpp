// SPDX-License-Identifier: GPL-3.0-or-later
// One hour of PAL frames in each container the program takes, scanned by
// the whole orlecto-batch process at the one-day step, against the floor of
// the scan (head_read_floor: the first DIF sequence of every frame, read by
// a C loop as a process of its own) on the same file. Also the time the
// frame source takes to open each file, and each run's peak memory.
//   container_bench [RUNS] [--keep]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "media/demuxer_index.h"
#include "reader/dv_clip.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_avi_clip.h"
#include "tests/fixtures/sparse_container_clip.h"

namespace fs = std::filesystem;

namespace {

using bench::Median;
using bench::Run;
using bench::RunProcess;
using bench::SecondsSince;
using bench::UserEnvironment;
using Clock = bench::Clock;
// Times orlecto-batch and the floor program in pairs on four hour-long clips and prints one line
// of medians for each. MakeClips gives every clip a list of frame positions, which the floor
// program needs to find the frames without parsing the container. The pairs run next and leave the
// file cached, and OpenSeconds then times the opening inside this process. The count of 90000 is
// 3600 s at 25 frames, and the clips, the opening check and the heading all rest on it.
constexpr uint32_t kHourFrames = 90000;

// The name is more than a label: MakeClips compares it to choose what to write, so the spelling
// here and there must agree.
struct Clip {
    const char* name;
    fs::path path;
    fs::path positions;
};

// Writes eight bytes for each position, lowest first, as head_read_floor expects: 120000 (0x1D4C0)
// becomes C0 D4 01 and five zero bytes.
bool WritePositions(const fs::path& file, const std::vector<uint64_t>& positions)
{
    std::ofstream list(file, std::ios::binary);
    for (const uint64_t position : positions) {
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<uint8_t>(position >> (8 * i));
        }
        list.write(reinterpret_cast<const char*>(bytes), 8);
    }
    return static_cast<bool>(list);
}

// Stops at the first clip that cannot be written. Each position list comes from the same fixture
// object that wrote the clip, so the two belong together.
bool MakeClips(const fs::path& work, std::vector<Clip>& clips)
{
    const SYSTEMTIME first = fixtures::Moment(2002, 5, 7, 9, 0, 0);
    for (Clip& clip : clips) {
        // Only presence counts here, and both files must be there; if one is missing, both are
        // written again. After a change to kHourFrames or to the fixtures, kept clips have to be
        // deleted by hand.
        if (fs::exists(clip.path) && fs::exists(clip.positions)) {
            continue;  // kept from an earlier run
        }
        std::vector<uint64_t> positions;
        bool made = false;
        if (std::strcmp(clip.name, "AVI") == 0) {
            fixtures::SparseAviClip avi;
            made = avi.Write(clip.path.string(), {fixtures::SparseAviLayout::OpenDmlType1,
                                                  fixtures::DvSystem::Pal, kHourFrames, first, 25});
            positions = avi.framePositions();
        } else {
            // A name that is neither AVI, raw DV nor QuickTime ends up as Matroska, so a fifth
            // container needs a branch of its own.
            const auto kind = std::strcmp(clip.name, "raw DV") == 0 ? fixtures::SparseContainer::RawDv
                              : std::strcmp(clip.name, "QuickTime") == 0
                                  ? fixtures::SparseContainer::QuickTime
                                  : fixtures::SparseContainer::Matroska;
            fixtures::SparseContainerClip other;
            made = other.Write(clip.path.string(), kind, kHourFrames, first);
            positions = other.framePositions();
        }
        if (!made || !WritePositions(clip.positions, positions)) {
            std::fprintf(stderr, "cannot write %s in %s\n", clip.name, work.c_str());
            return false;
        }
    }
    return true;
}

// The frame source's opening alone, in this process, warm cache.
double OpenSeconds(const Clip& clip, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // A new reader for each pass, so nothing from an earlier opening is reused; it is built
        // before the clock starts.
        DvClip reader(&ReadDemuxerIndex);
        const auto start = Clock::now();
        if (!reader.Open(clip.path.string()) || reader.FrameCount() != kHourFrames) {
            // One failed opening or a wrong frame count gives up the whole figure, which is then
            // printed as -1.000 s.
            return -1;
        }
        times.push_back(SecondsSince(start));
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv)
{
    // Line buffering shows each clip's result as soon as it is ready, even when the output goes to
    // a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int runs = 5;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) {
            keep = true;
        } else {
            // Any argument but --keep is taken as the number of runs and the last one wins. atoi
            // makes 0 of plain text, which is raised to 1, so no median is taken of an empty list.
            runs = std::max(1, std::atoi(argv[i]));
        }
    }
    // The name is fixed, without a process number, so that clips left by --keep are found by the
    // next run.
    const fs::path work = fs::temp_directory_path() / "orlecto-container-bench";
    fs::create_directories(work / "config");
    std::vector<Clip> clips = {
        {"AVI", work / "hour.avi", work / "hour.avi.positions"},
        {"raw DV", work / "hour.dv", work / "hour.dv.positions"},
        {"QuickTime", work / "hour.mov", work / "hour.mov.positions"},
        {"Matroska", work / "hour.mkv", work / "hour.mkv.positions"},
    };
    const auto built = Clock::now();
    if (!MakeClips(work, clips)) {
        return 1;
    }
    std::printf("one hour of PAL frames (90000) in each container, sparse, built in %.1f s; %d "
                "runs each, medians, warm cache\n",
                SecondsSince(built), runs);
    const auto environment = UserEnvironment(work / "config");
    const fs::path out = work / "out";
    bool allOk = true;
    for (const Clip& clip : clips) {
        std::vector<double> batch, floor, ratios, peaks;
        for (int i = -1; i < runs; ++i) {  // run -1 warms up
            fs::remove_all(out);
            fs::create_directories(out);
            const Run a = RunProcess({ORLECTO_BATCH_PROGRAM, "-q", "--step", "day",
                                      clip.path.string(), (out / "bench.sst").string()},
                                     environment);
            // Given only a clip and a list, the floor program reads 12000 bytes per frame and asks
            // for nothing ahead.
            const Run b = RunProcess(
                {HEAD_READ_FLOOR_PROGRAM, clip.path.string(), clip.positions.string()}, environment);
            // The warm-up pair counts here too, though its times are thrown away.
            allOk = allOk && a.ok && b.ok;
            if (i >= 0) {
                batch.push_back(a.wall);
                floor.push_back(b.wall);
                // The ratio is taken within each pair, whose two runs met much the same load. Its
                // median may differ from the ratio of the medians: 1.0/1.0, 1.2/0.8 and 1.5/1.2
                // give 1.25, the medians 1.2 and 1.0 give 1.20.
                ratios.push_back(a.wall / b.wall);
                peaks.push_back(static_cast<double>(a.peakKib));
            }
        }
        std::printf("%-10s one-day scan %7.3f s  floor %7.3f s  ratio %5.2f x (goal <= 1.2 x)  "
                    "open %7.3f s  peak %5.1f MB (goal <= 60 MB)\n",
                    clip.name, Median(batch), Median(floor), Median(ratios),
                    OpenSeconds(clip, runs), Median(peaks) / 1024);
    }
    if (keep) {
        std::printf("clips kept in %s\n", work.c_str());
    } else {
        fs::remove_all(work);
    }
    // Only a failed process changes the exit code; a missed goal shows in the figures alone.
    return allOk ? 0 : 1;
}
