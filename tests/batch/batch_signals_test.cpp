// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C, SIGTERM and SIGHUP end orlecto-batch at any moment with the status
// shells expect, and leave a script that lists exactly the bitmaps on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/batch/batch_run.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace fs = std::filesystem;
using namespace batch_test;

namespace {

struct StopSignal {
    const char* name;
    int signal;
    int status;
};

constexpr StopSignal kStopSignals[] = {
    {"SIGINT", SIGINT, 130},
    {"SIGTERM", SIGTERM, 143},
    {"SIGHUP", SIGHUP, 129},
};

using Clock = std::chrono::steady_clock;

void WaitUntil(QProcess& process, const std::function<bool()>& ready)
{
    const auto giveUp = Clock::now() + std::chrono::minutes(1);
    while (!ready() && Clock::now() < giveUp) {
        if (process.waitForFinished(1)) {
            return;  // ended before it could be stopped: the checks fail
        }
    }
}

// The signals of kStopSignals as bits of a mask in /proc/PID/status.
constexpr uint64_t kStopSignalBits =
    (uint64_t{1} << (SIGINT - 1)) | (uint64_t{1} << (SIGTERM - 1)) | (uint64_t{1} << (SIGHUP - 1));

// Whether process pid blocks every stop signal.
bool BlocksStopSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigBlk:", 0) == 0) {
            return (std::stoull(line.substr(7), nullptr, 16) & kStopSignalBits) == kStopSignalBits;
        }
    }
    return false;
}

// One run of the command on clip that gets signal after delay: started with
// posix_spawn, so that nothing stands between the start and the clock.
struct EarlyStop {
    StopSignal stop;
    std::chrono::microseconds delay;
    pid_t pid = -1;
    int status = 0;
};

bool StartEarlyStop(EarlyStop& run, const std::string& clip, const std::string& target)
{
    std::vector<std::string> words{ORLECTO_BATCH_PATH, "-q", clip, target};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = ::posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0;
}

}  // namespace

// Random stop signals within the first 100 ms of 200 runs, from the moment
// the process has blocked them (no program can take a signal that comes
// before its first instruction), most of them within the first few
// milliseconds, while the command is still being loaded: every run ends with
// 128 + the signal's number, whatever it was doing. Eight runs go at a time.
TEST(BatchSignals, EveryRunStoppedEarlyEndsWithTheSignalsStatus)
{
    SettingsFile settings;
    fixtures::TempDir folder;
    fixtures::SparseDvClip clip;
    ASSERT_TRUE(
        clip.Write(folder.file("long.avi"), 3000, fixtures::Moment(2003, 8, 15, 14, 0, 0), 1));
    std::mt19937 random(20031);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    constexpr int kRuns = 200;
    constexpr int kAtOnce = 8;
    std::vector<EarlyStop> failures;
    for (int first = 0; first < kRuns; first += kAtOnce) {
        std::vector<EarlyStop> runs;
        for (int n = first; n < first + kAtOnce; ++n) {
            const double f = fraction(random);
            // Squared: a third of the delays fall within the first 10 ms.
            runs.push_back({kStopSignals[n % 3], std::chrono::microseconds(int(100000 * f * f))});
            fs::create_directory(folder.file("out" + std::to_string(n)));
            ASSERT_TRUE(StartEarlyStop(runs.back(), folder.file("long.avi"),
                                       folder.file("out" + std::to_string(n) + "/t.sst")));
        }
        // A thread of its own for each run, so each clock starts when its
        // own process has blocked the signals.
        std::vector<std::thread> stoppers;
        for (EarlyStop& run : runs) {
            stoppers.emplace_back([&run] {
                while (!BlocksStopSignals(run.pid) &&
                       ::waitpid(run.pid, &run.status, WNOHANG) == 0) {
                }
                std::this_thread::sleep_for(run.delay);
                ::kill(run.pid, run.stop.signal);
                ::waitpid(run.pid, &run.status, 0);
            });
        }
        for (std::thread& stopper : stoppers) {
            stopper.join();
        }
        for (const EarlyStop& run : runs) {
            if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != run.stop.status) {
                failures.push_back(run);
            }
        }
    }
    for (const EarlyStop& run : failures) {
        ADD_FAILURE() << run.stop.name << " after " << run.delay.count() << " us: "
                      << (WIFSIGNALED(run.status)
                              ? "killed by signal " + std::to_string(WTERMSIG(run.status))
                              : "exit " + std::to_string(WEXITSTATUS(run.status)));
    }
}

// Each signal during the scan of a clip of 3000 frames that each start a
// subpicture of their own, once the first bitmaps exist: the job stops as
// STOP stops it, the summary says where, and the script lists exactly the
// bitmaps in the folder, whether or not one was being written when the
// signal came.
TEST(BatchSignals, StopTheScanWithTheScriptMatchingTheBitmaps)
{
    SettingsFile settings;
    fixtures::TempDir clipFolder;
    fixtures::SparseDvClip clip;
    ASSERT_TRUE(
        clip.Write(clipFolder.file("long.avi"), 3000, fixtures::Moment(2003, 8, 15, 14, 0, 0), 1));
    for (const StopSignal& stop : kStopSignals) {
        for (int firstBitmaps : {3, 8}) {
            fixtures::TempDir out;
            const BatchRun run = RunBatch(
                {Q(clipFolder.file("long.avi")), Q(out.file("trip.sst"))}, [&](QProcess& process) {
                    WaitUntil(process,
                              [&] { return fs::exists(out.file(BitmapName(firstBitmaps))); });
                    ::kill(static_cast<pid_t>(process.processId()), stop.signal);
                });
            EXPECT_EQ(run.exitCode, stop.status) << stop.name << ": " << run.err;
            const auto events = EventLines(out.file("trip.sst"));
            ASSERT_GE(events.size(), size_t(firstBitmaps)) << stop.name;
            ASSERT_LT(events.size(), 2999u) << stop.name;
            EXPECT_NE(run.err.find("orlecto-batch: stopped at frame "), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find(" of 3000; " + out.file("trip.sst") + " lists " +
                                   std::to_string(events.size()) + " subpictures\n"),
                      std::string::npos)
                << stop.name << ": " << run.err;
            std::vector<std::string> listed{"trip.sst"};
            for (size_t i = 0; i < events.size(); ++i) {
                listed.push_back(BitmapName(int(i) + 1));
                EXPECT_NE(events[i].find(listed.back()), std::string::npos) << events[i];
            }
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(FileNames(out.path()), listed) << stop.name;
            EXPECT_EQ(ReadAll(out.file("trip.sst")).back(), '\n') << stop.name;
        }
    }
}
