// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_names.h"

#include <gtest/gtest.h>

#include "settings/choices.h"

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
