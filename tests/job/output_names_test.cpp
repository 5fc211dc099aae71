// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/choices.h"
#include "tests/fixtures/temp_dir.h"

namespace {

struct NameCase {
    const char* name;
    int32_t formats;
    const char* file;
    bool isOutput;
};

class OutputNames : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNames, AreTheNamesTheJobWrites)
{
    const NameCase& row = GetParam();
    EXPECT_EQ(IsOutputName(row.formats, "trip", row.file), row.isOutput) << row.file;
}

// A picture's number takes at least four digits and no other leading zeros,
// as the job writes it; a name of an output not chosen is no output's.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputNames,
    testing::Values(NameCase{"Script", kFormatSst, "trip.sst", true},
                    NameCase{"Bitmap", kFormatSst, "trip.0001.bmp", true},
                    NameCase{"BitmapOfAFiveDigitNumber", kFormatSst, "trip.10000.bmp", true},
                    NameCase{"BitmapOfTheHighestNumber", kFormatSst, "trip.2147483647.bmp", true},
                    NameCase{"BitmapPastTheHighestNumber", kFormatSst, "trip.2147483648.bmp",
                             false},
                    NameCase{"BitmapOfThreeDigits", kFormatSst, "trip.001.bmp", false},
                    NameCase{"BitmapWithAnExtraZero", kFormatSst, "trip.01000.bmp", false},
                    NameCase{"BitmapNumberedZero", kFormatSst, "trip.0000.bmp", false},
                    NameCase{"BitmapOfAnotherPattern", kFormatSst, "trap.0001.bmp", false},
                    NameCase{"PngWithoutSpumux", kFormatSst, "trip.0001.png", false},
                    NameCase{"PngWithSpumux", kFormatSpumux, "trip.0001.png", true},
                    NameCase{"SpumuxList", kFormatSpumux, "trip.spumux.xml", true},
                    NameCase{"SubRipChosen", kFormatSrt, "trip.srt", true},
                    NameCase{"SubRipNotChosen", kFormatVtt, "trip.srt", false},
                    NameCase{"TheFolderItself", kAllFormats, "trip", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The DVD output is a folder the run makes anew: an earlier run's folder at
// its name is no obstacle, a link there is, as at any other output's name.
TEST(OutputInTheWay, AnEarlierDvdFolderIsReplacedALinkIsRefused)
{
    fixtures::TempDir folder;
    std::filesystem::create_directory(folder.file("trip.dvd"));
    EXPECT_FALSE(FindOutputInTheWay(kFormatDvd, folder.path(), "trip").has_value());
    std::filesystem::create_directory(folder.file("trip.srt"));
    const auto folderAtList = FindOutputInTheWay(kFormatDvd | kFormatSrt, folder.path(), "trip");
    ASSERT_TRUE(folderAtList.has_value());
    EXPECT_EQ(folderAtList->path, folder.file("trip.srt"));
    std::filesystem::remove(folder.file("trip.srt"));
    std::filesystem::remove(folder.file("trip.dvd"));
    std::filesystem::create_directory_symlink(folder.file("elsewhere"), folder.file("trip.dvd"));
    const auto link = FindOutputInTheWay(kFormatDvd, folder.path(), "trip");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->path, folder.file("trip.dvd"));
}
