// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the benchmarks that time whole processes share.
namespace bench {

using Clock = std::chrono::steady_clock;

struct Run {
    double wall = 0;  // seconds
    double cpu = 0;   // user and system seconds
    long peakKib = 0;
    bool ok = false;
};

double SecondsSince(Clock::time_point start);

// The environment a user's shell gives: no TZ, no settings override, no Qt
// platform chosen; the configuration folder is the bench's own.
std::vector<std::string> UserEnvironment(const std::filesystem::path& configHome);

// This process's own environment, as it stands.
std::vector<std::string> CurrentEnvironment();

// Runs argv with the environment, its output thrown away, and waits for it.
// A program named without a folder is looked for on PATH.
Run RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

double Median(std::vector<double> values);

// The medians of our process and theirs, timed in turns.
struct TurnMedians {
    double oursWall = 0;
    double oursCpu = 0;
    double theirsWall = 0;
    double theirsCpu = 0;
    double Ratio() const { return oursWall / theirsWall; }
};

// Runs ours and then theirs, runs times, so that both meet the same load
// and page cache. None when a run failed, told on stderr under bench's name.
std::optional<TurnMedians> TimeInTurns(const char* bench, int runs,
                                       const std::function<Run()>& ours,
                                       const std::function<Run()>& theirs);

// Writes a PAL DV clip of seconds at path in two scenes of half each, on
// two days, so that a video output has a chapter and a fresh group of
// pictures mid-way; false, told on stderr under bench's name, when it could
// not be made.
bool MakeTwoSceneClip(const char* bench, int seconds, const std::string& path);

// The kind of file system folder lies on, for the figures' heading.
std::string FileSystemName(const std::filesystem::path& folder);
// The read-ahead the kernel applies to the disk under folder
// ("read-ahead 8192 KB"), or "read-ahead unknown": the larger it is, the
// more of each library a cold start-up reads.
std::string DiskReadAheadText(const std::filesystem::path& folder);
// The load averages of 1, 5 and 15 minutes.
std::string LoadText();

// The settings file the window writes on exit, with the default look.
bool WriteUserSettings(const std::filesystem::path& configHome);

}  // namespace bench
