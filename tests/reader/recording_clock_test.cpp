// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/recording_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "reader/local_time_cache.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/system_time_print.h"

namespace {

using fixtures::MomentOn;

// Tests the conversion of a camera's date and time fields, moved by a number of seconds, into a
// calendar time. Each clock pairs that shift with a flag: either the fields are local time in the
// machine's zone, or they stand as written. The tests go from a zone without summer time, where
// the flag makes no difference, to the nights when it does, then to independence from the zone and
// to the cache in front of the conversion. The zone is process-wide state, so each test sets it
// before converting.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

// Prints the fields as given, without normalising them, so a failure on 31 April still reads
// 2003-4-31.
std::string Describe(const RecordedFields& f)
{
    return std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day) +
           " " + std::to_string(f.hour) + ":" + std::to_string(f.minute) + ":" +
           std::to_string(f.second);
}

// An empty expected means that no time comes out. shiftedOut tells the two reasons apart: it is
// true only where the unshifted fields were in range and the shift pushed them out, and stays
// false where they were out of range already.
struct ShiftCase {
    const char* name;
    RecordedFields fields;
    int64_t shift;
    std::optional<SYSTEMTIME> expected;
    bool shiftedOut = false;
};

// Without summer time in the zone, both readings of the fields agree, so
// every row holds for both.
TEST(RecordingClock, ShiftCarriesThroughTheCalendar)
{
    // The range check has to follow the shift: 2069 alone is beyond the last instant, yet
    // 1893456000 seconds, or 21915 days, earlier it is 1 January 2009. The limits are both ends of
    // a non-negative signed 32-bit count of seconds, 1 January 1970 00:00:00 and 19 January 2038
    // 03:14:07. MomentOn takes the day of the week after the date, with Sunday as 0.
    const ShiftCase rows[] = {
        {"past midnight", {2003, 8, 15, 23, 59, 30}, 45, MomentOn(2003, 8, 16, 6, 0, 0, 15)},
        {"back before midnight", {2003, 8, 16, 0, 0, 10}, -20,
         MomentOn(2003, 8, 15, 5, 23, 59, 50)},
        {"past the month's end", {2003, 4, 30, 22, 0, 0}, 3 * kHour,
         MomentOn(2003, 5, 1, 4, 1, 0, 0)},
        {"back into the month before", {2003, 5, 1, 1, 0, 0}, -2 * kHour,
         MomentOn(2003, 4, 30, 3, 23, 0, 0)},
        {"past the year's end", {2003, 12, 31, 23, 0, 0}, kDay + kHour,
         MomentOn(2004, 1, 2, 5, 0, 0, 0)},
        {"back into the year before", {2004, 1, 1, 0, 30, 0}, -kHour,
         MomentOn(2003, 12, 31, 3, 23, 30, 0)},
        {"onto a leap day", {2004, 2, 28, 12, 0, 0}, kDay, MomentOn(2004, 2, 29, 0, 12, 0, 0)},
        {"back onto a leap day", {2004, 3, 1, 1, 0, 0}, -2 * kHour,
         MomentOn(2004, 2, 29, 0, 23, 0, 0)},
        {"over no leap day", {2003, 2, 28, 12, 0, 0}, kDay, MomentOn(2003, 3, 1, 6, 12, 0, 0)},
        // A clock never set after a battery change: every tape says 1 January 2000.
        {"clock never set", {2000, 1, 1, 0, 0, 0}, 1322 * kDay + 14 * kHour + 45 * 60 + 30,
         MomentOn(2003, 8, 15, 5, 14, 45, 30)},
        {"no shift", {2003, 8, 15, 14, 45, 30}, 0, MomentOn(2003, 8, 15, 5, 14, 45, 30)},
        {"thirty-first of April", {2003, 4, 31, 12, 0, 0}, 0, MomentOn(2003, 5, 1, 4, 12, 0, 0)},
        {"last instant", {2038, 1, 19, 3, 14, 6}, 1, MomentOn(2038, 1, 19, 2, 3, 14, 7)},
        {"pushed past 2038", {2038, 1, 19, 3, 14, 7}, 1, std::nullopt, true},
        {"pushed before 1970", {1970, 1, 1, 0, 0, 0}, -1, std::nullopt, true},
        {"2069 brought back", {2069, 1, 1, 0, 0, 0}, -1893456000, MomentOn(2009, 1, 1, 4, 0, 0, 0)},
        {"2069 left beyond", {2069, 1, 1, 0, 0, 0}, -kDay, std::nullopt, false},
        {"pack without information", {2065, 25, 45, 45, 85, 85}, 0, std::nullopt, false},
    };
    fixtures::ScopedTimeZone zone("UTC0");
    for (const ShiftCase& row : rows) {
        for (const bool asRecorded : {false, true}) {
            const ClockedTime answer = ClockTimeOf(row.fields, {row.shift, asRecorded});
            EXPECT_EQ(answer.time, row.expected) << row.name << (asRecorded ? " as recorded" : "");
            EXPECT_EQ(answer.shiftedOut, row.shiftedOut) << row.name;
        }
    }
}

// The same fields and shift are converted under both readings, so a row shows where they part. The
// zone names need the system's time zone database.
struct ZoneCase {
    const char* name;
    const char* tz;
    RecordedFields fields;
    int64_t shift;
    std::optional<SYSTEMTIME> machine;     // the fields in the machine's zone
    std::optional<SYSTEMTIME> asRecorded;  // the fields as written
};

// The nights summer time begins and ends. In the machine's zone the missing
// hour is normalised away and a shift counts real seconds across the
// change; as recorded, the camera's reading stands as it is.
TEST(RecordingClock, SummerTimeNights)
{
    // A machine result can be traced through UTC. Berlin's 04:00 in autumn is 03:00 UTC; three
    // hours earlier is 00:00 UTC, still summer time, so the clock shows 02:00, while plain
    // subtraction gives 01:00. New York's 00:30 is 04:30 UTC; two hours later is 06:30 UTC,
    // already winter time, so it shows 01:30 and not 02:30.
    const ZoneCase rows[] = {
        {"Berlin spring gap", "Europe/Berlin", {2003, 3, 30, 2, 30, 0}, 0,
         MomentOn(2003, 3, 30, 0, 3, 30, 0), MomentOn(2003, 3, 30, 0, 2, 30, 0)},
        {"Berlin before the gap", "Europe/Berlin", {2003, 3, 30, 1, 59, 59}, 0,
         MomentOn(2003, 3, 30, 0, 1, 59, 59), MomentOn(2003, 3, 30, 0, 1, 59, 59)},
        {"Berlin shifted over the gap", "Europe/Berlin", {2003, 3, 30, 1, 30, 0}, kHour,
         MomentOn(2003, 3, 30, 0, 3, 30, 0), MomentOn(2003, 3, 30, 0, 2, 30, 0)},
        {"Berlin autumn, back into summer time", "Europe/Berlin", {2003, 10, 26, 4, 0, 0},
         -3 * kHour, MomentOn(2003, 10, 26, 0, 2, 0, 0), MomentOn(2003, 10, 26, 0, 1, 0, 0)},
        {"New York spring gap", "America/New_York", {2007, 3, 11, 2, 30, 0}, 0,
         MomentOn(2007, 3, 11, 0, 3, 30, 0), MomentOn(2007, 3, 11, 0, 2, 30, 0)},
        {"New York shifted over the gap", "America/New_York", {2007, 3, 11, 1, 0, 0}, 2 * kHour,
         MomentOn(2007, 3, 11, 0, 4, 0, 0), MomentOn(2007, 3, 11, 0, 3, 0, 0)},
        {"New York autumn, on into winter time", "America/New_York", {2007, 11, 4, 0, 30, 0},
         2 * kHour, MomentOn(2007, 11, 4, 0, 1, 30, 0), MomentOn(2007, 11, 4, 0, 2, 30, 0)},
        // Just after midnight UTC of 1 January 1970 lies before 1970 in a
        // zone east of it, not as recorded.
        {"Berlin at the first instant", "Europe/Berlin", {1970, 1, 1, 0, 30, 0}, 0, std::nullopt,
         MomentOn(1970, 1, 1, 4, 0, 30, 0)},
    };
    for (const ZoneCase& row : rows) {
        fixtures::ScopedTimeZone zone(row.tz);
        EXPECT_EQ(ClockTimeOf(row.fields, {row.shift, false}).time, row.machine) << row.name;
        EXPECT_EQ(ClockTimeOf(row.fields, {row.shift, true}).time, row.asRecorded) << row.name;
    }
}

// As recorded, the zone of the machine plays no part.
TEST(RecordingClock, AsRecordedIsTheSameUnderEveryZone)
{
    const RecordedFields fields[] = {
        {2003, 3, 30, 2, 30, 0}, {2007, 3, 11, 2, 30, 0}, {2003, 10, 26, 2, 30, 0},
        {2003, 4, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 0}, {2038, 1, 19, 3, 14, 7},
    };
    // Some pairs leave the range, such as the first instant moved back a day or the last moved on
    // an hour, so answers without a time are compared across zones too.
    const int64_t shifts[] = {0, kHour, -kDay, 1322 * kDay};
    for (const RecordedFields& f : fields) {
        for (const int64_t shift : shifts) {
            // Starts empty for each pair of fields and shift. UTC0 comes first in the zone list,
            // so its answer becomes the one the other zones must match.
            std::optional<ClockedTime> inUtc;
            for (const char* tz : {"UTC0", "Europe/Berlin", "America/New_York", "Asia/Kolkata"}) {
                fixtures::ScopedTimeZone zone(tz);
                const ClockedTime answer = ClockTimeOf(f, {shift, true});
                if (!inUtc) {
                    inUtc = answer;
                }
                EXPECT_EQ(answer, *inUtc) << Describe(f) << " shifted " << shift << " in " << tz;
            }
        }
    }
}

// The reader's cache keeps the last conversion; another clock converts anew.
TEST(RecordingClock, CacheConvertsAnewForAnotherClock)
{
    fixtures::ScopedTimeZone zone("Europe/Berlin");
    const RecordedFields f{2003, 3, 30, 2, 30, 0};
    // Neighbouring clocks differ in just one member, and the fields stay the same, so a cache that
    // ignored either member would return a stale answer. The expected readings are 03:30, 02:30,
    // 03:30, 04:30 and 03:30: no two neighbours agree, so a stale one can't pass unnoticed.
    const RecordingClock clocks[] = {{0, false}, {0, true}, {kHour, true}, {kHour, false},
                                     {0, false}};
    LocalTimeCache cache;
    for (const RecordingClock& clock : clocks) {
        EXPECT_EQ(cache.ConvertWith(f, clock), ClockTimeOf(f, clock))
            << clock.shiftSeconds << (clock.asRecorded ? " as recorded" : "");
    }
}

}  // namespace
