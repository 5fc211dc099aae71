// SPDX-License-Identifier: GPL-3.0-or-later
// The mkv output against FFmpeg's own stream copy of the same clip into
// Matroska, as whole processes: orlecto-batch --format mkv (scan, then the
// copy with the subtitle tracks and chapters) against
// ffmpeg -i clip -map 0 -c copy out.mkv. The clip is an hour of PAL frames
// laid out as dvgrab writes type 1, sparse (each frame's head holds its
// recording time, the rest is a hole), so the disk holds the two outputs
// only one at a time. Prints both times, their ratio (the goal is at most
// 1.5) and the processor time of each.
//
//   mkv_bench [SECONDS [RUNS]]   a clip of that length (default 3600), RUNS each (1)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_avi_clip.h"

namespace fs = std::filesystem;
using bench::Run;

namespace {

Run RunOnce(const std::vector<std::string>& argv, const fs::path& output)
{
    const Run run = bench::RunProcess(argv, bench::CurrentEnvironment());
    fs::remove(output);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3600;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const uint32_t frames = uint32_t(seconds) * 25;
    const fs::path work = fs::temp_directory_path() / "orlecto-mkv-bench";
    fs::remove_all(work);
    fs::create_directories(work / "out");
    const std::string clip = (work / "clip.avi").string();
    fixtures::SparseAviClip avi;
    if (!avi.Write(clip, {fixtures::SparseAviLayout::OpenDmlType1, fixtures::DvSystem::Pal, frames,
                          fixtures::Moment(2002, 5, 7, 9, 0, 0), 25})) {
        std::fprintf(stderr, "mkv_bench: the clip could not be made\n");
        return 1;
    }
    // The program's settings are left alone: an empty settings file of its own.
    setenv("ORLECTO_SETTINGS", (work / "bench.conf").c_str(), 1);
    const fs::path ourFile = work / "out" / "clip.mkv";
    const fs::path theirFile = work / "ffmpeg.mkv";
    const std::vector<std::string> ours = {
        ORLECTO_BATCH_PROGRAM, "-q", "--format", "mkv", clip, (work / "out" / "clip.sst").string()};
    const std::vector<std::string> theirs = {"ffmpeg", "-nostdin", "-y",   "-loglevel",
                                             "error",  "-i",       clip,   "-map",
                                             "0",      "-c",       "copy", theirFile.string()};
    const std::optional<bench::TurnMedians> times = bench::TimeInTurns(
        "mkv_bench", runs, [&] { return RunOnce(ours, ourFile); },
        [&] { return RunOnce(theirs, theirFile); });
    if (!times) {
        return 1;
    }
    const double ratio = times->Ratio();
    std::printf("PAL clip of %d s (%u frames, sparse type 1 AVI) on %s, load %s, %d run%s each\n",
                seconds, frames, bench::FileSystemName(work).c_str(), bench::LoadText().c_str(),
                runs, runs == 1 ? "" : "s");
    std::printf("orlecto-batch --format mkv          %8.2f s wall  %8.2f s cpu\n", times->oursWall,
                times->oursCpu);
    std::printf("ffmpeg -i clip -map 0 -c copy .mkv  %8.2f s wall  %8.2f s cpu\n",
                times->theirsWall, times->theirsCpu);
    std::printf("ratio %.3f (goal at most 1.5)%s\n", ratio, ratio <= 1.5 ? "" : "  ABOVE THE GOAL");
    fs::remove_all(work);
    return 0;
}
