// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/left_over_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "job/output_formats.h"
#include "tests/fixtures/temp_dir.h"

namespace {

// An earlier run of five subpictures with every output, and files that only
// look like the job's.
void FillWithAnEarlierRun(const fixtures::TempDir& folder)
{
    // The run's own pictures are bitmaps 1 to 4 and 10000, which shows that a number may grow past
    // four digits, and PNGs 1 to 5. Not to be counted are a number of two digits, an ending in
    // capitals, a further ending after .png or .srt, and the longer name "tripe".
    for (const char* name :
         {"trip.sst",          "trip.spumux.xml", "trip.srt",      "trip.vtt",
          "trip.0001.bmp",     "trip.0002.bmp",   "trip.0003.bmp", "trip.0004.bmp",
          "trip.10000.bmp",    "trip.0001.png",   "trip.0002.png", "trip.0003.png",
          "trip.0004.png",     "trip.0005.png",   "trip.02.png",   "trip.0006.PNG",
          "trip.0007.png.bak", "tripe.0008.png",  "tripe.srt",     "trip.srt.old"}) {
        // The stream is a temporary and closes at the end of the statement, so the file is on disk
        // before the next one is made.
        std::ofstream(folder.file(name)) << "x";
    }
}

}  // namespace

TEST(LeftOverFiles, WhatThisRunsListsDoNotName)
{
    struct Row {
        const char* name;
        int32_t formats;
        // Pictures numbered above this are left over if their format is chosen. With 2 written,
        // bitmaps 3, 4 and 10000 remain, hence 3. For a format that is not chosen all five remain,
        // whatever the number.
        int written;
        int bitmaps, pngs;
        std::vector<std::string> lists;
    };
    const Row rows[] = {
        {"every output, fewer runs", kAllFormats, 2, 3, 3, {}},
        {"every output, as many runs", kAllFormats, 10000, 0, 0, {}},
        {"the script alone", kFormatSst, 2, 3, 5, {"trip.spumux.xml", "trip.srt", "trip.vtt"}},
        {"spumux alone", kFormatSpumux, 5, 5, 0, {"trip.sst", "trip.srt", "trip.vtt"}},
        {"the text files alone", kFormatSrt | kFormatVtt, 5, 5, 5, {"trip.sst", "trip.spumux.xml"}},
    };
    // One folder serves all rows: the search must only look, for a row that removed files would
    // spoil the counts of the next.
    fixtures::TempDir folder;
    FillWithAnEarlierRun(folder);
    for (const Row& row : rows) {
        const LeftOverFiles found =
            FindLeftOverFiles(folder.path(), "trip", row.formats, row.written);
        EXPECT_EQ(found.PicturesOf(kFormatSst), row.bitmaps) << row.name;
        EXPECT_EQ(found.PicturesOf(kFormatSpumux), row.pngs) << row.name;
        EXPECT_EQ(found.lists, row.lists) << row.name;
    }
    // A folder that does not exist gives an empty result, not an error.
    const LeftOverFiles none = FindLeftOverFiles(folder.file("gone"), "trip", kFormatSst, 0);
    EXPECT_TRUE(none.pictures.empty());
    EXPECT_TRUE(none.lists.empty());
}

TEST(LeftOverFiles, NotesNameEachKindAsTheBitmapsAreNamed)
{
    LeftOverFiles files;
    EXPECT_TRUE(LeftOverNotes(files, "trip").empty());
    // Notes come in the order bitmaps, PNGs, lists. Each kind of picture has its own sentence,
    // while the lists share one.
    files.pictures = {{kFormatSst, 1}, {kFormatSpumux, 3}};
    files.lists = {"trip.srt"};
    EXPECT_EQ(LeftOverNotes(files, "trip"),
              (std::vector<std::string>{
                  "1 bitmap named trip.NNNN.bmp from an earlier run is left in the folder",
                  "3 PNGs named trip.NNNN.png from an earlier run are left in the folder",
                  "trip.srt from an earlier run is left in the folder"}));
    // Starting afresh swaps the cases: one PNG now needs the singular, two lists the plural.
    files = LeftOverFiles{};
    files.pictures = {{kFormatSpumux, 1}};
    files.lists = {"trip.sst", "trip.vtt"};
    EXPECT_EQ(LeftOverNotes(files, "trip"),
              (std::vector<std::string>{
                  "1 PNG named trip.NNNN.png from an earlier run is left in the folder",
                  "trip.sst, trip.vtt from an earlier run are left in the folder"}));
}
