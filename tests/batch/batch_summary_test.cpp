// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_summary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "job/left_over_bitmaps.h"
#include "tests/fixtures/temp_dir.h"

// Pins down the closing messages of a batch run word for word, and the count of bitmaps an earlier
// run left behind. The message functions get plain counts, so singular, plural and optional
// clauses are checked without a job. The count works on a real temporary folder filled with near
// misses of the bitmap name.
TEST(BatchSummary, CountsInWordsThatAgree)
{
    struct Row {
        const char* name;
        JobCounts counts;
        uint32_t frames;
        const char* line;
    };
    // The second count is the unreadable frames; the flag tells whether a recording date was
    // found. Its clause comes last, and is left out for an empty clip, which has no frame that
    // could carry one. The 2500 ms show as two seconds, cut rather than rounded.
    const Row rows[] = {
        {"many", {5, 0, true}, 96, "t.sst: 5 subpictures from 96 frames in 00:00:02"},
        {"one of each", {1, 0, true}, 1, "t.sst: 1 subpicture from 1 frame in 00:00:02"},
        {"unreadable frames",
         {3, 2, true},
         250,
         "t.sst: 3 subpictures from 250 frames in 00:00:02; 2 frames could not be read"},
        {"one unreadable frame",
         {3, 1, true},
         250,
         "t.sst: 3 subpictures from 250 frames in 00:00:02; 1 frame could not be read"},
        {"no recording date",
         {0, 0, false},
         250,
         "t.sst: 0 subpictures from 250 frames in 00:00:02; no frame carries a recording date"},
        {"nothing readable",
         {0, 250, false},
         250,
         "t.sst: 0 subpictures from 250 frames in 00:00:02; 250 frames could not be read; no "
         "frame carries a recording date"},
        {"empty clip", {0, 0, false}, 0, "t.sst: 0 subpictures from 0 frames in 00:00:02"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FinishedSummary("t.sst", row.counts, row.frames, 2500), row.line) << row.name;
    }
    // Position 3001 lies past the end and is shown as 3000.
    EXPECT_EQ(StoppedSummary("t.sst", {1, 0, true}, 3001, 3000),
              "stopped at frame 3000 of 3000; t.sst lists 1 subpicture");
    EXPECT_EQ(WriteFailedSummary("t.sst", {2, 0, true}),
              "stopped by a write error; t.sst lists 2 subpictures");
    EXPECT_EQ(LeftOverNote(1, "trip"),
              "1 bitmap named trip.NNNN.bmp from an earlier run is left in the folder");
    EXPECT_EQ(LeftOverNote(3, "trip"),
              "3 bitmaps named trip.NNNN.bmp from an earlier run are left in the folder");
}

// Only names the job gives its bitmaps count, and only above the last one
// written.
TEST(BatchSummary, LeftOverBitmapsAreTheHigherNumberedOnes)
{
    fixtures::TempDir folder;
    for (const char* name : {"trip.0001.bmp", "trip.0002.bmp", "trip.0003.bmp", "trip.10000.bmp",
                             "trip.02.bmp", "trip.00004.bmp", "trip.0005.bmp.bak", "trip.x005.bmp",
                             "tripe.0006.bmp", "trip.0007.BMP", "trip.sst"}) {
        // The content is no bitmap, so the count can rest on names alone.
        std::ofstream(folder.file(name)) << "x";
    }
    // The limit itself is not counted. trip.02.bmp has too few digits, and trip.00004.bmp is
    // padded beyond four; neither is a name the job would write.
    EXPECT_EQ(CountLeftOverBitmaps(folder.path(), "trip", 1), 3);  // 2, 3 and 10000
    EXPECT_EQ(CountLeftOverBitmaps(folder.path(), "trip", 3), 1);
    // Numbers compare by value, so five digits work as a limit too.
    EXPECT_EQ(CountLeftOverBitmaps(folder.path(), "trip", 10000), 0);
    EXPECT_EQ(CountLeftOverBitmaps(folder.path(), "tripe", 0), 1);
    // A folder that does not exist counts as having none.
    EXPECT_EQ(CountLeftOverBitmaps(folder.file("gone"), "trip", 0), 0);
}
