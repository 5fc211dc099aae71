// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock_text.h"

#include <gtest/gtest.h>

// Compares the texts of ClockText's three forms with a table: whole seconds, separate fields, and
// seconds with a fraction.
TEST(ClockText, WholeSecondsAndFractions)
{
    struct Row {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Zeros pad the fraction to the digits asked for, so 5 in two digits reads 05. Hours run on
    // past 24 instead of wrapping.
    const Row rows[] = {
        {"zero", ClockText(0), "00:00:00"},
        {"hours, minutes and seconds", ClockText(3725), "01:02:05"},
        {"a day", ClockText(86400), "24:00:00"},
        {"a hundred hours take three digits", ClockText(360000), "100:00:00"},
        {"fields as given", ClockText(1, 2, 3), "01:02:03"},
        {"milliseconds", ClockText(5, '.', 3, 7), "00:00:05.007"},
        {"a cue's comma", ClockText(3599, ',', 3, 999), "00:59:59,999"},
        {"hundredths", ClockText(61, '.', 2, 5), "00:01:01.05"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.text, row.expected) << row.name;
    }
}
