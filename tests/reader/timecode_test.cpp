// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/timecode.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Tests the conversion between frame numbers and hours:minutes:seconds:frames text, in both
// directions. SetFrame goes from number to time, Set from the four fields to a position, and Text
// prints the result. The rate has to be assigned before either call, as both depend on it. The
// NTSC rate is not a whole number, so its frame field does not simply count from 0 to 29.
constexpr double kNtscRate = 30000.0 / 1001.0;

struct FrameCase {
    // Becomes part of the googletest name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    double rate;
    uint32_t frame;
    const char* text;
};

// Rows print as their name in test listings.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimecodeFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(TimecodeFrames, PrintsElapsedTime)
{
    Timecode timecode;
    timecode.rate = GetParam().rate;
    timecode.SetFrame(GetParam().frame);
    EXPECT_EQ(timecode.Text(), GetParam().text);
    // The frame number is kept even when the rate is 0 and the text shows zero time.
    EXPECT_EQ(timecode.frame, GetParam().frame);
}

// The frame field is the rest of the second times the rate, rounded to nearest. NTSC frame 539
// lies at 17.985 s, and 0.985 s is 29.51 frames, printed as 30; frame 540 lies at 18.018 s, which
// is 0.54 frames, printed as 01.
INSTANTIATE_TEST_SUITE_P(
    Table, TimecodeFrames,
    testing::Values(FrameCase{"Pal5000", 25, 5000, "00:03:20:00"},
                    FrameCase{"PalOneHour", 25, 90000, "01:00:00:00"},
                    FrameCase{"PalLastFrameOfSecond", 25, 24, "00:00:00:24"},
                    FrameCase{"PalNextSecond", 25, 25, "00:00:01:00"},
                    FrameCase{"NtscFramesReachThirty", kNtscRate, 539, "00:00:17:30"},
                    FrameCase{"NtscSkipsFrameZero", kNtscRate, 540, "00:00:18:01"},
                    FrameCase{"NtscFrame29", kNtscRate, 29, "00:00:00:29"},
                    FrameCase{"NtscFrame30", kNtscRate, 30, "00:00:01:00"},
                    FrameCase{"HundredHoursPrintThreeDigits", 25, 100u * 3600 * 25, "100:00:00:00"},
                    FrameCase{"LargestFrameNumber", 25, 4294967295u, "47721:51:31:20"},
                    FrameCase{"NoRateGivesZeroTime", 0, 77, "00:00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetCase {
    const char* name;
    double rate;
    int32_t h, m, s, f;
    bool accepted;
    const char* text;  // after Set, starting from 00:00:05:00
};

// Rows print as their name in test listings.
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimecodeSet : public testing::TestWithParam<SetCase> {};

TEST_P(TimecodeSet, AcceptsOrLeavesThePosition)
{
    const SetCase& c = GetParam();
    Timecode timecode;
    timecode.rate = c.rate;
    // Adding 0.5 rounds to the nearest frame: five NTSC seconds are 149.85 frames, and a cut to
    // 149 would start at 00:00:04:29.
    timecode.SetFrame(static_cast<uint32_t>(5 * c.rate + 0.5));
    EXPECT_EQ(timecode.Set(c.h, c.m, c.s, c.f), c.accepted);
    EXPECT_EQ(timecode.Text(), c.text);
}

// A refused Set must leave the old position whole. A frame field equal to the rate is still
// accepted and carries into the next second, while 26 at 25 frames per second is refused. Set
// refuses 100 hours, although SetFrame can reach and print them.
INSTANTIATE_TEST_SUITE_P(
    Table, TimecodeSet,
    testing::Values(SetCase{"ZeroPal", 25, 0, 0, 0, 0, true, "00:00:00:00"},
                    SetCase{"ZeroNtsc", kNtscRate, 0, 0, 0, 0, true, "00:00:00:00"},
                    SetCase{"AllFields", 25, 1, 2, 3, 4, true, "01:02:03:04"},
                    SetCase{"HundredHoursRefused", 25, 100, 0, 0, 0, false, "00:00:05:00"},
                    SetCase{"SixtyMinutesRefused", 25, 0, 60, 0, 0, false, "00:00:05:00"},
                    SetCase{"SixtySecondsRefused", 25, 0, 0, 60, 0, false, "00:00:05:00"},
                    SetCase{"FramesAboveRateRefused", 25, 0, 0, 1, 26, false, "00:00:05:00"},
                    SetCase{"FramesEqualToRateCarry", 25, 0, 0, 1, 25, true, "00:00:02:00"},
                    SetCase{"NtscThirtyFramesAccepted", kNtscRate, 0, 0, 17, 29, true,
                            "00:00:17:29"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timecode, SetKeepsTheFrameNumber)
{
    Timecode timecode;
    timecode.rate = 25;
    ASSERT_TRUE(timecode.Set(1, 2, 3, 4));
    // 1:02:03 is 3723 seconds, so the frame is 93079, and 93079 / 25 gives the 3723.16 below.
    EXPECT_EQ(timecode.frame, 3723u * 25 + 4);
    EXPECT_DOUBLE_EQ(timecode.seconds, 3723.16);
}

TEST(Timecode, StartsAtZero)
{
    const Timecode timecode;
    EXPECT_EQ(timecode.Text(), "00:00:00:00");
    EXPECT_EQ(timecode.frame, 0u);
}

}  // namespace
