// SPDX-License-Identifier: GPL-3.0-or-later
// The dvd output against ffmpeg's own DVD encode of the same clip, as whole
// processes on the same machine with their default threads: orlecto-batch
// --format dvd (scan, encode with the subpicture stream, author) in turn
// with ffmpeg -target pal-dvd -b:a 448k (encode only). Prints the medians,
// their ratio (the goal is at most 1.2) and the processor time of each.
//
//   dvd_bench [SECONDS [RUNS]]   a PAL clip of that length (default 300), RUNS each (3)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace fs = std::filesystem;
using bench::Run;

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const fs::path work = fs::temp_directory_path() / "orlecto-dvd-bench";
    fs::remove_all(work);
    fs::create_directories(work / "dvd");
    const std::string clip = (work / "clip.avi").string();
    if (!bench::MakeTwoSceneClip("dvd_bench", seconds, clip)) {
        return 1;
    }
    // The program's settings are left alone: an empty settings file of its own.
    setenv("ORLECTO_SETTINGS", (work / "bench.conf").c_str(), 1);
    const std::vector<std::string> ours = {ORLECTO_BATCH_PROGRAM, "-q", "--format", "dvd", clip,
                                           (work / "dvd" / "clip.sst").string()};
    const std::vector<std::string> theirs = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error",
                                             "-i", clip, "-target", "pal-dvd", "-b:a", "448k",
                                             (work / "ffmpeg.mpg").string()};
    const std::optional<bench::TurnMedians> times = bench::TimeInTurns(
        "dvd_bench", runs, [&] { return bench::RunProcess(ours, bench::CurrentEnvironment()); },
        [&] { return bench::RunProcess(theirs, bench::CurrentEnvironment()); });
    if (!times) {
        return 1;
    }
    const double ratio = times->Ratio();
    std::printf("PAL clip of %d s (%d frames), %d runs each, medians\n", seconds, seconds * 25, runs);
    std::printf("orlecto-batch --format dvd      %8.2f s wall  %8.2f s cpu\n", times->oursWall,
                times->oursCpu);
    std::printf("ffmpeg -target pal-dvd -b:a 448k %8.2f s wall  %8.2f s cpu\n", times->theirsWall,
                times->theirsCpu);
    std::printf("ratio %.3f (goal at most 1.2)%s\n", ratio, ratio <= 1.2 ? "" : "  ABOVE THE GOAL");
    fs::remove_all(work);
    return 0;
}
