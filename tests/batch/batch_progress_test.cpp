// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/window_messages.h"

// Exercises a progress object that collects posted job messages, and the functions that turn its
// numbers into one line of text. The first tests post messages by hand and read back the latest
// frame, subpicture count and finished state, including a wait that another thread ends. The
// tables then feed fixed counts and times to the formatters, so that rounding, the estimate of
// time left and the shortening for narrow terminals are checked without running a job.
TEST(BatchProgress, KeepsTheLatestFrameAndSubpicture)
{
    BatchProgress progress;
    progress.post(WM_SCAN_POSITION, 1, 10);
    progress.post(WM_SCAN_ELAPSED, 12345, 11);
    progress.post(WM_SUBPICTURE_DONE, 3, 0);
    // The frame moves from 10 to 12, while the count of 3 posted in between must survive later
    // position messages.
    progress.post(WM_SCAN_POSITION, 0, 12);
    EXPECT_EQ(progress.frame(), 12u);
    EXPECT_EQ(progress.subpictures(), 3);
    EXPECT_FALSE(progress.finished());
    progress.post(WM_SCAN_FINISHED, 0, 0);
    EXPECT_TRUE(progress.finished());
}

TEST(BatchProgress, TheLastMessageWakesTheWaitingCommand)
{
    BatchProgress progress;
    EXPECT_FALSE(progress.WaitForFinish(std::chrono::milliseconds(0)));
    progress.post(WM_SCAN_POSITION, 0, 5);
    EXPECT_FALSE(progress.WaitForFinish(std::chrono::milliseconds(1)));
    // Posted from another thread, as the job posts; a wait that missed the
    // notice would run its full minute and the test would show it.
    std::thread job([&progress] { progress.post(WM_SCAN_FINISHED, 0, 0); });
    // The post may come before or during this wait; both orders must return true.
    EXPECT_TRUE(progress.WaitForFinish(std::chrono::minutes(1)));
    job.join();
    // The finish is a lasting state that the first wait does not use up, so even a wait of no
    // length sees it.
    EXPECT_TRUE(progress.WaitForFinish(std::chrono::milliseconds(0)));
}

TEST(BatchProgress, LineShowsDoneOfAllSubpicturesElapsedAndLeft)
{
    struct Row {
        const char* name;
        uint32_t frame, frameCount;
        int subpictures;
        uint32_t elapsedMs;
        const char* line;
    };
    // Time left follows the pace so far: 22500 frames took 5 s, the remaining 67500 are three
    // times as many, so 15 s. With no frame done there is no pace, hence the dashes. Frame 90001
    // is held to 90000, and part seconds are dropped: 3725900 ms is 01:02:05.
    const Row rows[] = {
        {"start", 0, 90000, 0, 300,
         "frame 0 of 90000 (0.0%), 0 subpictures, elapsed 00:00:00, left --:--:--"},
        {"a quarter", 22500, 90000, 900, 5000,
         "frame 22500 of 90000 (25.0%), 900 subpictures, elapsed 00:00:05, left 00:00:15"},
        {"past the end", 90001, 90000, 3600, 3725900,
         "frame 90000 of 90000 (100.0%), 3600 subpictures, elapsed 01:02:05, left 00:00:00"},
        {"empty clip", 0, 0, 0, 10,
         "frame 0 of 0 (100.0%), 0 subpictures, elapsed 00:00:00, left --:--:--"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatProgressLine(row.frame, row.frameCount, row.subpictures, row.elapsedMs),
                  row.line)
            << row.name;
    }
    // A hundred hours: the hours field widens instead of wrapping.
    EXPECT_EQ(FormatDuration(360000000), "100:00:00");
}

// The line stays narrower than the terminal: a line as wide as it would wrap,
// and each update would leave a stale line above the next.
TEST(BatchProgress, LineFitsTheTerminalWidth)
{
    struct Row {
        const char* name;
        size_t columns;
        const char* line;
    };
    // The full line has 81 characters, so at 80 columns the elapsed time goes first. The form
    // without it has 63, too many for 60. Once even the bare share does not fit, it is cut to one
    // character less than the width.
    const Row rows[] = {
        {"wide terminal", 200,
         "frame 123456 of 135000 (91.4%), 5400 subpictures, elapsed 00:01:30, left 00:00:08"},
        {"80 columns: no elapsed time", 80,
         "frame 123456 of 135000 (91.4%), 5400 subpictures, left 00:00:08"},
        {"no subpictures", 60, "123456 of 135000 (91.4%), left 00:00:08"},
        {"only the share and the time left", 30, "91.4%, left 00:00:08"},
        {"only the share", 12, "91.4%"},
        {"cut short", 4, "91."},
        {"no room", 0, ""},
    };
    for (const Row& row : rows) {
        const std::string line = FormatProgressLine(123456, 135000, 5400, 90000, row.columns);
        EXPECT_EQ(line, row.line) << row.name;
        // The maximum makes the row of 0 columns demand an empty line; no size is below 0.
        EXPECT_LT(line.size(), std::max<size_t>(row.columns, 1)) << row.name;
    }
    EXPECT_EQ(FormatProgressLine(10, 100, 1, 1000),
              "frame 10 of 100 (10.0%), 1 subpicture, elapsed 00:00:01, left 00:00:09");
}

TEST(BatchProgress, StagesAfterTheScanShowTheirOwnPace)
{
    BatchProgress progress;
    EXPECT_EQ(progress.stage(), 0);
    progress.post(WM_JOB_STAGE, 1, 0);
    const uint32_t encodingStart = progress.stageStartMs();
    progress.post(WM_JOB_STAGE, 1, 250);
    EXPECT_EQ(progress.stage(), 1);
    EXPECT_EQ(progress.stageDone(), 250);
    // A repeated stage message only updates the amount done; a start that moved would distort the
    // pace.
    EXPECT_EQ(progress.stageStartMs(), encodingStart) << "the same stage keeps its start";
    progress.post(WM_JOB_STAGE, 2, 5000);
    EXPECT_EQ(progress.stage(), 2);
    EXPECT_EQ(progress.stageDone(), 1000) << "clamped";

    struct Row {
        int thousandths;
        uint32_t elapsedMs;
        size_t columns;
        const char* line;
    };
    // Done is in thousandths: 250 after one minute leaves 750, so three more. At 21 columns the 20
    // characters just fit; at 5 the five of "50.0%" do not, so the last is cut.
    const Row rows[] = {
        {0, 0, 200, "encoding 0.0%, elapsed 00:00:00, left --:--:--"},
        {250, 60000, 200, "encoding 25.0%, elapsed 00:01:00, left 00:03:00"},
        {1000, 61000, 200, "encoding 100.0%, elapsed 00:01:01, left 00:00:00"},
        {500, 3600000, 40, "encoding 50.0%, left 01:00:00"},
        {500, 3600000, 21, "50.0%, left 01:00:00"},
        {500, 3600000, 5, "50.0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatStageLine("encoding", row.thousandths, row.elapsedMs, row.columns),
                  row.line);
    }
}
