// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/runs_equal.h"

#include <gtest/gtest.h>

#include "tests/fixtures/moment.h"

using fixtures::Moment;

TEST(RunsEqual, ComparesTheFieldsOfTheStep)
{
    const SYSTEMTIME first = Moment(2002, 5, 7, 9, 3, 7);
    struct Row {
        const char* name;
        SYSTEMTIME current;
        bool second, minute, day, otherStep;
    };
    // Each later row moves one field on. "next hour" keeps minute 3 and "next month" keeps day 7,
    // yet both differ at those steps: the step's field and all larger ones are compared, not the
    // step's field alone.
    const Row rows[] = {
        {"same moment", Moment(2002, 5, 7, 9, 3, 7), true, true, true, true},
        {"next second", Moment(2002, 5, 7, 9, 3, 8), false, true, true, true},
        {"next minute", Moment(2002, 5, 7, 9, 4, 7), false, false, true, true},
        {"next hour", Moment(2002, 5, 7, 10, 3, 7), false, false, true, true},
        {"next day", Moment(2002, 5, 8, 9, 3, 7), false, false, false, true},
        {"next month", Moment(2002, 6, 7, 9, 3, 7), false, false, false, true},
        {"next year", Moment(2003, 5, 7, 9, 3, 7), false, false, false, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RunsEqual(first, row.current, kStepSecond), row.second) << row.name;
        EXPECT_EQ(RunsEqual(first, row.current, kStepMinute), row.minute) << row.name;
        EXPECT_EQ(RunsEqual(first, row.current, kStepDay), row.day) << row.name;
        // A number that is no step makes all moments equal, so a scan with it gives one run, as
        // the scan job's tests expect.
        EXPECT_EQ(RunsEqual(first, row.current, 3), row.otherStep) << row.name;
        EXPECT_EQ(RunsEqual(first, row.current, -1), row.otherStep) << row.name;
    }
}

TEST(RunsEqual, DayOfWeekAndMillisecondsNeverCount)
{
    SYSTEMTIME first = Moment(2002, 5, 7, 9, 3, 7);
    SYSTEMTIME current = first;
    // The date is the same, so the weekdays contradict each other on purpose: a comparison of
    // whole structures would fail here.
    first.wDayOfWeek = 2;
    current.wDayOfWeek = 5;
    current.wMilliseconds = 999;
    EXPECT_TRUE(RunsEqual(first, current, kStepSecond));
}

TEST(ClearBelowStep, ZeroesOnlyTheFieldsBelowTheStep)
{
    struct Row {
        const char* name;
        int32_t step;
        SYSTEMTIME expected;
    };
    SYSTEMTIME sample = Moment(2002, 5, 7, 9, 3, 7);
    sample.wDayOfWeek = 2;
    sample.wMilliseconds = 5;
    // Copies the sample with its weekday and milliseconds, so the expected moments keep both even
    // at the day step, where hour, minute and second become 0.
    const auto with = [&](uint16_t hour, uint16_t minute, uint16_t second) {
        SYSTEMTIME when = sample;
        when.wHour = hour;
        when.wMinute = minute;
        when.wSecond = second;
        return when;
    };
    const Row rows[] = {
        {"second", kStepSecond, sample},
        {"minute", kStepMinute, with(9, 3, 0)},
        {"day", kStepDay, with(0, 0, 0)},
        {"unknown step", 7, sample},
    };
    // Clearing works in place, so each row starts from a new copy of the sample.
    for (const Row& row : rows) {
        SYSTEMTIME when = sample;
        ClearBelowStep(when, row.step);
        EXPECT_EQ(when, row.expected) << row.name;
    }
}
