// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/recording_date.h"
#include "reader/local_time_cache.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <optional>
#include <thread>

#include "tests/fixtures/moment.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/system_time_print.h"

namespace {

using fixtures::MomentOn;

constexpr const char* kUtc = "UTC0";
// Central European time with its daylight-saving rule, written out so that no
// time zone database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

using FrameHead = std::array<uint8_t, kFrameHeadBytes>;

FrameHead headWith(std::array<uint8_t, 3> dayMonthYear, std::array<uint8_t, 3> secMinHour)
{
    FrameHead head{};
    std::copy(dayMonthYear.begin(), dayMonthYear.end(), head.begin() + 460);
    std::copy(secMinHour.begin(), secMinHour.end(), head.begin() + 465);
    return head;
}

struct DateCase {
    const char* name;
    const char* tz;
    std::array<uint8_t, 3> dayMonthYear;
    std::array<uint8_t, 3> secMinHour;
    std::optional<SYSTEMTIME> expected;
};

// Rows print as their name in test listings.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordingDate : public testing::TestWithParam<DateCase> {};

TEST_P(RecordingDate, DecodesAsLocalTime)
{
    const DateCase& c = GetParam();
    fixtures::ScopedTimeZone zone(c.tz);
    EXPECT_EQ(DecodeRecordingTime(headWith(c.dayMonthYear, c.secMinHour)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordingDate,
    testing::Values(
        // All bits set: day 45, month 25, year 2065, far beyond 2038.
        DateCase{
            "PackWithoutInformation", kUtc, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, std::nullopt},
        DateCase{"AugustAfternoon",
                 kUtc,
                 {0x15, 0x08, 0x03},
                 {0x30, 0x45, 0x14},
                 MomentOn(2003, 8, 15, 5, 14, 45, 30)},
        // The bits above the tens (as ffmpeg and camcorders set them) are ignored.
        DateCase{"ReservedBitsIgnored",
                 kUtc,
                 {0xD5, 0x08, 0x03},
                 {0xB0, 0xC5, 0xD4},
                 MomentOn(2003, 8, 15, 5, 14, 45, 30)},
        DateCase{"SummerTimeKeepsTheClockReading",
                 kCentralEurope,
                 {0x15, 0x08, 0x03},
                 {0x30, 0x45, 0x14},
                 MomentOn(2003, 8, 15, 5, 14, 45, 30)},
        DateCase{"WinterTimeKeepsTheClockReading",
                 kCentralEurope,
                 {0x15, 0x01, 0x03},
                 {0x00, 0x00, 0x10},
                 MomentOn(2003, 1, 15, 3, 10, 0, 0)},
        DateCase{"Year69IsBeyond2038", kUtc, {0x01, 0x01, 0x69}, {0, 0, 0}, std::nullopt},
        DateCase{"Year70AfterNewYear",
                 kCentralEurope,
                 {0x02, 0x01, 0x70},
                 {0, 0, 0},
                 MomentOn(1970, 1, 2, 5, 0, 0, 0)},
        DateCase{"FirstInstant", kUtc, {0x01, 0x01, 0x70}, {0, 0, 0},
                 MomentOn(1970, 1, 1, 4, 0, 0, 0)},
        // 00:30 in Central Europe is 23:30 UTC on the last day of 1969.
        DateCase{"BeforeTheFirstInstantEastOfUtc",
                 kCentralEurope,
                 {0x01, 0x01, 0x70},
                 {0x00, 0x30, 0x00},
                 std::nullopt},
        DateCase{"LastInstant",
                 kUtc,
                 {0x19, 0x01, 0x38},
                 {0x07, 0x14, 0x03},
                 MomentOn(2038, 1, 19, 2, 3, 14, 7)},
        DateCase{"OneSecondAfterTheLastInstant",
                 kUtc,
                 {0x19, 0x01, 0x38},
                 {0x08, 0x14, 0x03},
                 std::nullopt},
        DateCase{"ThirtyFirstAprilIsFirstMay",
                 kUtc,
                 {0x31, 0x04, 0x03},
                 {0, 0, 0x12},
                 MomentOn(2003, 5, 1, 4, 12, 0, 0)},
        DateCase{"DayOfWeekBitsAboveTheMonth",
                 kUtc,
                 {0x10, 0xE4, 0x03},
                 {0, 0, 0},
                 MomentOn(2003, 4, 10, 4, 0, 0, 0)},
        DateCase{"MonthThirteenIsNextJanuary",
                 kUtc,
                 {0x01, 0x13, 0x03},
                 {0, 0, 0},
                 MomentOn(2004, 1, 1, 4, 0, 0, 0)},
        DateCase{"MonthZeroIsDecemberBefore",
                 kUtc,
                 {0x01, 0x00, 0x03},
                 {0, 0, 0},
                 MomentOn(2002, 12, 1, 0, 0, 0, 0)},
        // A units digit above 9 enters the sum: 5 tens and 15 units are 65 minutes.
        DateCase{"DigitAboveNineCarries",
                 kUtc,
                 {0x15, 0x08, 0x03},
                 {0x00, 0x5F, 0x10},
                 MomentOn(2003, 8, 15, 5, 11, 5, 0)},
        // Ten tens are year 100 of the 1900s.
        DateCase{"YearDigitAboveNineStaysInThe1900s",
                 kUtc,
                 {0x01, 0x01, 0xA0},
                 {0, 0, 0},
                 MomentOn(2000, 1, 1, 6, 0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingDate, FiftyFieldFlagIsBitFiveOfByte451)
{
    FrameHead head = headWith({0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF});
    head[451] = 0x20;
    EXPECT_TRUE(IsFiftyFieldFrame(head));
    head[451] = 0xDF;
    EXPECT_FALSE(IsFiftyFieldFrame(head));
}

// The scan job and the preview decode on two threads at once; each must get
// its own answer.
TEST(RecordingDate, TwoThreadsDecodeAtOnce)
{
    fixtures::ScopedTimeZone zone(kCentralEurope);
    const FrameHead summer = headWith({0x15, 0x08, 0x03}, {0x30, 0x45, 0x14});
    const FrameHead winter = headWith({0x24, 0x12, 0x99}, {0x59, 0x59, 0x23});
    const SYSTEMTIME summerTime = MomentOn(2003, 8, 15, 5, 14, 45, 30);
    const SYSTEMTIME winterTime = MomentOn(1999, 12, 24, 5, 23, 59, 59);
    int summerWrong = 0;
    int winterWrong = 0;
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) {
            winterWrong += DecodeRecordingTime(winter) != winterTime;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        summerWrong += DecodeRecordingTime(summer) != summerTime;
    }
    other.join();
    EXPECT_EQ(summerWrong, 0);
    EXPECT_EQ(winterWrong, 0);
}

// The cache answers what a fresh conversion answers, in a time zone's
// spring gap and autumn overlap too, and converts anew when TZ changes.
TEST(LocalTimeCache, AnswersWhatAFreshConversionAnswers)
{
    // The spring gap's 02:30 comes last and first again, so a change of
    // zone meets the fields converted last.
    const RecordedFields fields[] = {
        {2003, 3, 30, 2, 30, 0},  {2003, 3, 30, 1, 59, 59}, {2003, 10, 26, 2, 30, 0},
        {2003, 10, 26, 2, 30, 0}, {2003, 10, 26, 3, 0, 0},  {2003, 4, 31, 12, 0, 0},
        {2069, 5, 5, 10, 0, 0},   {2069, 5, 5, 10, 0, 0},   {2003, 3, 30, 2, 30, 0},
    };
    LocalTimeCache cache;
    for (const char* tz : {kCentralEurope, kUtc, kCentralEurope}) {
        fixtures::ScopedTimeZone zone(tz);
        for (const RecordedFields& f : fields) {
            EXPECT_EQ(cache.Convert(f), LocalTimeOf(f))
                << tz << " " << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":"
                << f.minute << ":" << f.second;
        }
    }
}

}  // namespace
