// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/processing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "job_test_support.h"
#include "platform/window_messages.h"

namespace {

// Waits as the window does: never blocking in Join() while the thread lives.
void WaitUntilEnded(const CProcessing& job)
{
    // A steady clock does not jump with the system time, and the limit turns a hanging thread into
    // a failed check.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (job.IsAlive() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(job.IsAlive());
}

}  // namespace

TEST(Processing, ClipThatCannotBeOpenedEndsTheThreadWithOneFinish)
{
    fixtures::TempDir folder;
    RecordingTarget target;
    CProcessing job;
    job.notifyWindow = &target;
    job.settings.source = folder.file("missing.avi");
    job.settings.targetdir = folder.path();
    job.settings.pattern = "trip";
    // The starter sets the flag and the job clears it at its end, as checked below.
    job.running = 1;
    ASSERT_TRUE(job.Start());
    // The first thread may already have ended on the missing clip, so a second start has to be
    // refused until Join(), not just while the thread lives.
    EXPECT_FALSE(job.Start());
    WaitUntilEnded(job);
    job.Join();

    EXPECT_EQ(job.Outcome(), JobOutcome::ClipNotOpened);
    EXPECT_EQ(job.running, 0);
    EXPECT_EQ(target.messages(), (std::vector<PostedMessage>{{WM_SCAN_FINISHED, 0, 0}}));
    // The clip is opened before the script is created, so a missing clip leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("trip.sst")));
}

// The receiver of the end may join the thread at once: by then the thread is
// done with everything the receiver owns, its alive flag already clear.
TEST(Processing, TheEndIsPostedOnceAfterTheThreadIsDone)
{
    fixtures::TempDir folder;
    RecordingTarget target;
    CProcessing job;
    // Stays -1 if no end is ever posted, which the check for 0 then catches. Atomic because the
    // job's thread writes it and the test reads it.
    std::atomic<int> aliveAtTheEnd = -1;
    target.onPost = [&job, &aliveAtTheEnd](const PostedMessage& posted) {
        if (posted.message == WM_SCAN_FINISHED) {
            aliveAtTheEnd = job.IsAlive() ? 1 : 0;
        }
    };
    job.notifyWindow = &target;
    job.settings.source = folder.file("missing.avi");
    job.settings.targetdir = folder.path();
    job.running = 1;
    ASSERT_TRUE(job.Start());
    WaitUntilEnded(job);
    job.Join();
    EXPECT_EQ(aliveAtTheEnd.load(), 0);
    EXPECT_EQ(target.count(WM_SCAN_FINISHED), 1);
}

// Without a window nothing can be posted, so the outcome and the cleared flag are the signs that
// the job ended.
TEST(Processing, NoReceiverMeansTheThreadEndsAtOnce)
{
    CProcessing job;
    job.running = 1;
    ASSERT_TRUE(job.Start());
    WaitUntilEnded(job);
    job.Join();
    EXPECT_EQ(job.Outcome(), JobOutcome::NoReceiver);
    EXPECT_EQ(job.running, 0);
}

// Join() without a thread has to return at once, and the destructor then has nothing to wait for.
TEST(Processing, JobNeverStartedIsDestroyedQuietly)
{
    CProcessing job;
    EXPECT_FALSE(job.IsAlive());
    job.Join();
}
