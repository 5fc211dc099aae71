// SPDX-License-Identifier: GPL-3.0-or-later
// The mp4 output against an ffmpeg command that makes the same MP4 without
// the captions: the same deinterlacing (bwdif, one picture per frame), the
// same square-pixel scaling, libx264 at preset medium and rate factor 20,
// AAC sound and the index at the front, each process with its default
// threads (libx264's and libavfilter's own choice, one per core). Prints the
// medians, their ratio (the goal is at most 1.3) and the processor time of
// each.
//
//   mp4_bench [SECONDS [RUNS]]   a PAL clip of that length (default 600), RUNS each (3)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "media/mp4_encoder.h"

namespace fs = std::filesystem;
using bench::Run;

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const fs::path work = fs::temp_directory_path() / "orlecto-mp4-bench";
    fs::remove_all(work);
    fs::create_directories(work / "mp4");
    const std::string clip = (work / "clip.avi").string();
    if (!bench::MakeTwoSceneClip("mp4_bench", seconds, clip)) {
        return 1;
    }
    // The program's settings are left alone: an empty settings file of its own.
    setenv("ORLECTO_SETTINGS", (work / "bench.conf").c_str(), 1);
    const std::vector<std::string> ours = {ORLECTO_BATCH_PROGRAM, "-q", "--format", "mp4", clip,
                                           (work / "mp4" / "clip.sst").string()};
    const std::string filters = DeinterlaceFilters() + ',' + SquarePixelFilters(true, false);
    const std::vector<std::string> theirs = {
        "ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", clip, "-vf", filters,
        "-c:v", "libx264", "-preset", "medium", "-crf", "20", "-c:a", "aac", "-b:a", "192k",
        "-ar", "48000", "-movflags", "+faststart", (work / "ffmpeg.mp4").string()};
    const std::optional<bench::TurnMedians> times = bench::TimeInTurns(
        "mp4_bench", runs, [&] { return bench::RunProcess(ours, bench::CurrentEnvironment()); },
        [&] { return bench::RunProcess(theirs, bench::CurrentEnvironment()); });
    if (!times) {
        return 1;
    }
    const double ratio = times->Ratio();
    std::printf("PAL clip of %d s (%d frames), %d runs each, medians; load %s\n", seconds,
                seconds * 25, runs, bench::LoadText().c_str());
    std::printf("orlecto-batch --format mp4      %8.2f s wall  %8.2f s cpu\n", times->oursWall,
                times->oursCpu);
    std::printf("ffmpeg -vf %s -c:v libx264 -preset medium -crf 20\n", filters.c_str());
    std::printf("                                %8.2f s wall  %8.2f s cpu\n", times->theirsWall,
                times->theirsCpu);
    std::printf("ratio %.3f (goal at most 1.3)%s\n", ratio, ratio <= 1.3 ? "" : "  ABOVE THE GOAL");
    fs::remove_all(work);
    return 0;
}
