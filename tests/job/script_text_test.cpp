// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/script_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Returns the lines without their CR LF. A lone LF or CR does not split, so a wrong line ending
// shows up as a difference in the compared lines.
std::vector<std::string> SplitCrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    // After the last match, from is just past the final CR LF and equals the size only if nothing
    // follows it. Any remainder fails the test here and is not returned.
    EXPECT_EQ(from, text.size()) << "text after the last CR LF";
    return lines;
}

// The rate is set first, so that it is in place when SetFrame runs.
Timecode At(uint32_t frame, double rate)
{
    Timecode timecode;
    timecode.rate = rate;
    timecode.SetFrame(frame);
    return timecode;
}

}  // namespace

TEST(ScriptHeader, PalExampleFillsEveryLineInOrder)
{
    const std::string header = BuildScriptHeader("trip", 720, 576, 3, 2, 10, 10, "/home/me/dvd");
    // The areas follow from the frame size: 720 - 1 = 719 and 576 - 2 = 574. Colours 3 and 2 are
    // written one higher, as 4 and 3, while the contrasts go in unchanged.
    const std::vector<std::string> expected = {
        "st_format\t2",
        "SubTitle\tOrlecto_trip",
        "Display_Start\tNon_Forced",
        "Pixel_Area\t(2 574)",
        "Display_Area\t(0 2 719 574)",
        "Color\t(4 3 3 4)",
        "Contrast\t(10 10 0 0)",
        "E2\t(0 0 0\t= = =)",
        "E1\t(255 0 0\t= = =)",
        "PA\t(0 0 0\t= = =)",
        "BG\t(255 255 255\t= = =)",
        "directory\t/home/me/dvd",
        std::string(61, '#'),
        "SP_NUMBER\tSTART\tEND\tFILE_MAME",
    };
    EXPECT_EQ(SplitCrLfLines(header), expected);
}

TEST(ScriptHeader, NtscFrameAndOtherColoursAndContrasts)
{
    // Both ends of the colour range: 0 becomes 1 and 15 becomes 16. Contrasts 0 and 15 stay as
    // they are.
    const auto lines = SplitCrLfLines(BuildScriptHeader("p", 720, 480, 0, 15, 0, 15, "/t"));
    // An assertion, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[3], "Pixel_Area\t(2 478)");
    EXPECT_EQ(lines[4], "Display_Area\t(0 2 719 478)");
    EXPECT_EQ(lines[5], "Color\t(1 16 3 4)");
    EXPECT_EQ(lines[6], "Contrast\t(0 15 0 0)");
}

// Pattern and folder are inserted as they stand: spaces stay, and a '%' in a
// user's folder name is not taken for a placeholder of its own.
TEST(ScriptHeader, PatternAndFolderAreCopiedVerbatim)
{
    const auto lines =
        SplitCrLfLines(BuildScriptHeader("summer trip %d", 720, 576, 3, 2, 10, 10, "/a %s b"));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "SubTitle\tOrlecto_summer trip %d");
    EXPECT_EQ(lines[3], "Pixel_Area\t(2 574)");
    EXPECT_EQ(lines[11], "directory\t/a %s b");
}

TEST(ScriptEventLine, NumberTimecodesAndFileJoinedByTabs)
{
    SubtitleEvent event;
    event.number = 1;
    event.start = At(0, 25);
    // Frame 100 at 25 frames a second is exactly 4 s, written 00:00:04:00.
    event.end = At(100, 25);
    event.fileName = "trip.0001.bmp";
    EXPECT_EQ(FormatEventLine(event), "1\t00:00:00:00\t00:00:04:00\ttrip.0001.bmp\r\n");
}

TEST(ScriptEventLine, NtscTimecodesAreRealElapsedTime)
{
    SubtitleEvent event;
    event.number = 12;
    // Frame 539 starts at 539 * 1001 / 30000 = 17.985 s and frame 540 at 18.018 s, so the seconds
    // change between them. Counting a plain 30 frames to the second would give 18:00 for frame 540
    // instead of 18:01. The last field may read 30 without carrying into the seconds.
    event.start = At(539, 30000.0 / 1001);
    event.end = At(540, 30000.0 / 1001);
    event.fileName = "a b.0012.bmp";
    EXPECT_EQ(FormatEventLine(event), "12\t00:00:17:30\t00:00:18:01\ta b.0012.bmp\r\n");
}

TEST(ScriptNames, BitmapNumberHasAtLeastFourDigits)
{
    struct Row {
        const char* name;
        int number;
        const char* expected;
    };
    // Four digits is a minimum width, not a limit: 1 is padded to 0001, and 10000 is written in
    // full, so names stay distinct beyond 9999.
    const Row rows[] = {
        {"first", 1, "trip.0001.bmp"},
        {"twelfth", 12, "trip.0012.bmp"},
        {"four digits", 9999, "trip.9999.bmp"},
        {"five digits", 10000, "trip.10000.bmp"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BitmapName("trip", row.number), row.expected) << row.name;
    }
    EXPECT_EQ(BitmapName("summer trip", 3), "summer trip.0003.bmp");
}

TEST(ScriptNames, ScriptPathJoinsFolderAndPattern)
{
    // The folder and pattern are joined by a slash and .sst is added; spaces are neither quoted
    // nor escaped.
    EXPECT_EQ(ScriptPath("/home/me/dvd", "trip"), "/home/me/dvd/trip.sst");
    EXPECT_EQ(ScriptPath("/home/me/my dvd", "summer trip"), "/home/me/my dvd/summer trip.sst");
    // A script chosen in the root folder has an empty folder part.
    EXPECT_EQ(ScriptPath("", "trip"), "/trip.sst");
}
