#include "batch/batch_progress.h"

#include <gtest/gtest.h>

#include "platform/window_messages.h"

TEST(BatchProgress, KeepsTheLatestFrameAndSubpicture)
{
    BatchProgress progress;
    progress.post(WM_SCAN_POSITION, 1, 10);
    progress.post(WM_SCAN_ELAPSED, 12345, 11);
    progress.post(WM_SUBPICTURE_DONE, 3, 0);
    progress.post(WM_SCAN_POSITION, 0, 12);
    EXPECT_EQ(progress.frame(), 12u);
    EXPECT_EQ(progress.subpictures(), 3);
    EXPECT_FALSE(progress.finished());
    progress.post(WM_SCAN_FINISHED, 0, 0);
    EXPECT_TRUE(progress.finished());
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
    EXPECT_EQ(FormatDuration(360000000), "100:00:00");
}
