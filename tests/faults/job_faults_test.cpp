// SPDX-License-Identifier: GPL-3.0-or-later
// The scan job meeting faults on its way: the clip shrinks under it, the
// target folder goes away or stops taking files, the disk fills up. Each time
// the job shows what went wrong, ends (or goes on) as a job does, posts
// WM_SCAN_FINISHED once, and leaves what it had written whole: every line
// the script lists is complete and names a bitmap that is there and whole.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "fault_job.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"
#include "res/string_table.h"
#include "tests/fixtures/unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

// Every event line of the script names a whole subpicture.
testing::AssertionResult ListedBitmapsAreWhole(const FaultJob& job, const ScriptFile& script)
{
    for (size_t n = 1; n <= script.events.size(); ++n) {
        if (!IsWholeSubpicture(job.bitmapPath(int(n)))) {
            return testing::AssertionFailure() << job.bitmapPath(int(n)) << " is not whole";
        }
    }
    return testing::AssertionSuccess();
}

// Event number of a clip recorded at 25 frames a second, within its first
// ten seconds.
std::string OneSecondEvent(int number)
{
    const auto at = [](int second) { return "00:00:0" + std::to_string(second) + ":00"; };
    return EventLine(number, at(number - 1), number < 10 ? at(number) : "00:00:10:00");
}

// A 250-frame clip recorded over ten seconds is cut in the middle of frame
// 130's head while the job is at frame 100. Frames from the cut on have no
// position any more; the job shows that once and counts them as frames
// without a recording time, so the script ends with the run that the cut
// shortened.
TEST(JobFault, ClipThatShrinksWhileTheJobReadsIt)
{
    ErrorBoxRecorder boxes;
    FaultJob job(250, 25);
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t lParam) {
        if (message == WM_SCAN_POSITION && wParam == 0 && lParam == 100) {
            ASSERT_EQ(::truncate(job.clipPath().c_str(), off_t(job.framePositions()[130] + 6000)),
                      0);
        }
    };

    EXPECT_EQ(job.Run(), JobOutcome::Finished);

    const ScriptFile script = ReadScriptFile(job.scriptPath());
    EXPECT_TRUE(script.everyLineEndsInCrLf);
    EXPECT_EQ(script.events,
              (std::vector<std::string>{OneSecondEvent(1), OneSecondEvent(2), OneSecondEvent(3),
                                        OneSecondEvent(4), OneSecondEvent(5),
                                        EventLine(6, "00:00:05:00", "00:00:05:05")}));
    EXPECT_TRUE(ListedBitmapsAreWhole(job, script));
    EXPECT_FALSE(fs::exists(job.bitmapPath(7)));
    // One box for each kind of frame error, not one for each of the 120
    // frames from the cut on: "Frame read error" for the frame cut in half,
    // "Frame position error" once the reader has noticed the file is shorter.
    std::vector<int> shown = boxes.numbers();
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int number) {
        return number == kStringFrameRead || number == kStringFramePosition;
    })) << testing::PrintToString(shown);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end())
        << "each kind at most once: " << testing::PrintToString(shown);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(job.finishedPosts(), 1);
}

// The user deletes the target folder while the job is about to write its
// third subpicture.
TEST(JobFault, TargetFolderRemovedDuringTheJob)
{
    ErrorBoxRecorder boxes;
    FaultJob job(250, 25);
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message == WM_SUBPICTURE_DONE && wParam == 3) {
            fs::remove_all(job.targetFolder());
        }
    };

    EXPECT_EQ(job.Run(), JobOutcome::WriteFailed);

    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Cannot write the subpicture file " + job.bitmapPath(3) +
                                       ": No such file or directory"});
    EXPECT_FALSE(fs::exists(job.targetFolder())) << "nothing is made again behind the user";
    EXPECT_EQ(job.finishedPosts(), 1);
}

// A job in a child process that could not write its third subpicture: it
// said so, ended, and kept the two events before it whole.
void ExpectStoppedAtTheThirdSubpicture(const FaultJob& job, const ChildResult& run)
{
    EXPECT_TRUE(run.exited(int(JobOutcome::WriteFailed))) << Describe(run) << "\n" << run.output;
    EXPECT_NE(run.output.find("Error! Cannot write the subpicture file " + job.bitmapPath(3)),
              std::string::npos)
        << run.output;
    const ScriptFile script = ReadScriptFile(job.scriptPath());
    EXPECT_TRUE(script.everyLineEndsInCrLf);
    EXPECT_EQ(script.events, (std::vector<std::string>{OneSecondEvent(1), OneSecondEvent(2)}));
    EXPECT_TRUE(ListedBitmapsAreWhole(job, script));
}

// The target folder becomes read-only (for a user that is not root) while the
// job is about to write its third subpicture. The script was open before and
// keeps the two events it has. The job runs as the user nobody when the tests
// run as root, in a folder that nobody can reach wherever the checkout lies.
TEST(JobFault, TargetFolderMadeReadOnlyDuringTheJob)
{
    const std::string root = fixtures::TempRootForUnprivileged();
    if (root.empty()) {
        GTEST_SKIP() << fixtures::NoTempRootForUnprivileged();
    }
    FaultJob job(250, 25, root);
    ASSERT_TRUE(job.HandTargetToNobody());
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message == WM_SUBPICTURE_DONE && wParam == 3) {
            ::chmod(job.targetFolder().c_str(), 0555);
        }
    };

    ChildConditions withoutRoot;
    withoutRoot.withoutRoot = true;
    const ChildResult run = RunInChild(withoutRoot, [&] { return int(job.Run()); });
    if (!run.started) {
        GTEST_SKIP() << "cannot run the job as the user nobody";
    }

    ExpectStoppedAtTheThirdSubpicture(job, run);
    EXPECT_FALSE(fs::exists(job.bitmapPath(3)));
}

// Leaves room on the "disk" (the file-size limit) for no more than bytes.
void FillDiskTo(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The disk fills up just before the third subpicture: it cannot be written,
// and no part of it is left behind.
TEST(JobFault, DiskFullWhileASubpictureIsWritten)
{
    FaultJob job(250, 25);
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message == WM_SUBPICTURE_DONE && wParam == 3) {
            FillDiskTo(2048);
        }
    };

    const ChildResult run = RunInChild({.fileSizeLimit = RLIM_INFINITY}, [&] {
        return int(job.Run());
    });

    ExpectStoppedAtTheThirdSubpicture(job, run);
    EXPECT_FALSE(fs::exists(job.bitmapPath(3))) << "a cut-off bitmap is removed";
}

// The disk fills up in the middle of an event line: a new second on every
// frame gives many short lines, and once the script is larger than a
// subpicture the limit is put 20 bytes past its end, so the next bitmap still
// fits and its line does not.
TEST(JobFault, DiskFullInTheMiddleOfAnEventLine)
{
    FaultJob job(400, 1);
    int cutAt = 0;
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message != WM_SUBPICTURE_DONE || cutAt != 0 || wParam < 2) {
            return;
        }
        std::error_code error;
        const auto script = fs::file_size(job.scriptPath(), error);
        const auto bitmap = fs::file_size(job.bitmapPath(int(wParam) - 1), error);
        if (!error && script > bitmap + 200) {
            cutAt = int(wParam);
            FillDiskTo(rlim_t(script + 20));
        }
    };

    const ChildResult run = RunInChild({.fileSizeLimit = RLIM_INFINITY}, [&] {
        const JobOutcome outcome = job.Run();
        std::printf("cut at event %d\n", cutAt);
        return int(outcome);
    });

    EXPECT_TRUE(run.exited(int(JobOutcome::WriteFailed))) << Describe(run) << "\n" << run.output;
    EXPECT_NE(run.output.find("Error! Cannot write the subtitle script " + job.scriptPath()),
              std::string::npos)
        << run.output;
    const ScriptFile script = ReadScriptFile(job.scriptPath());
    EXPECT_TRUE(script.endsWithWholeLine) << "no half line is left at the end";
    EXPECT_TRUE(script.everyLineEndsInCrLf);
    ASSERT_GT(script.events.size(), 100u);
    EXPECT_NE(run.output.find("cut at event " + std::to_string(script.events.size() + 1)),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(ListedBitmapsAreWhole(job, script));
}

}  // namespace
