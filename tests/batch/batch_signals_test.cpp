// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C, SIGTERM and SIGHUP end orlecto-batch at any moment with the status
// shells expect, and leave a script that lists exactly the bitmaps on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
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

// Whether a thread of process pid is in the open or openat system call.
bool BlockedInOpen(qint64 pid)
{
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        std::ifstream syscall(task.path() / "syscall");
        long number = -1;
        if (syscall >> number && (number == 2 || number == 257)) {  // x86-64 open, openat
            return true;
        }
    }
    return false;
}

void WaitUntil(QProcess& process, const std::function<bool()>& ready)
{
    const auto giveUp = Clock::now() + std::chrono::minutes(1);
    while (!ready() && Clock::now() < giveUp) {
        if (process.waitForFinished(1)) {
            return;  // ended before it could be stopped: the checks fail
        }
    }
}

}  // namespace

// A fifo with no writer blocks the clip's open for ever: each signal still
// ends the command at once, before anything is written.
TEST(BatchSignals, EndTheCommandBlockedInTheClipsOpen)
{
    SettingsFile settings;
    for (const StopSignal& stop : kStopSignals) {
        fixtures::TempDir folder;
        const std::string fifo = folder.file("tape.avi");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        fs::create_directory(folder.file("dvd"));
        const BatchRun run =
            RunBatch({Q(fifo), Q(folder.file("dvd/trip.sst"))}, [&](QProcess& process) {
                WaitUntil(process, [&] { return BlockedInOpen(process.processId()); });
                ::kill(static_cast<pid_t>(process.processId()), stop.signal);
            });
        EXPECT_EQ(run.exitCode, stop.status) << stop.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << stop.name;
        EXPECT_EQ(FileNames(folder.file("dvd")), std::vector<std::string>{}) << stop.name;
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
