// SPDX-License-Identifier: GPL-3.0-or-later
// The recording clock's values and the language of names in the settings file.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "settings/clock_choices.h"
#include "settings_file_fixture.h"

using ClockValues = SettingsFileTest;

TEST_F(ClockValues, SavedAndLoadedAgain)
{
    {
        // The inner block ends this object's life, and with it the save, before the second object
        // loads the same file.
        Settings settings;
        EXPECT_EQ(settings.clockshift, 0);
        EXPECT_EQ(settings.clockzone, 0);
        EXPECT_EQ(settings.holdframes, 0);
        EXPECT_EQ(settings.locale, "");
        // One day, one hour and five seconds backwards: -(86400 + 3600 + 5).
        settings.clockshift = -90005;
        settings.clockzone = Stored(ClockZone::AsRecorded);
        settings.holdframes = kHighestHoldFrames;
        settings.locale = "ru_RU";
    }
    const Settings again;
    EXPECT_EQ(again.clockshift, -90005);
    EXPECT_EQ(again.clockzone, 1);
    EXPECT_EQ(again.holdframes, 250);
    EXPECT_EQ(again.locale, "ru_RU");
    EXPECT_THAT(again.unusedValues(), ::testing::IsEmpty());
    EXPECT_THAT(fileText(), ::testing::HasSubstr("clockshift=-90005\n"));
    EXPECT_THAT(fileText(), ::testing::HasSubstr("locale=ru_RU\n"));
}

// A file from before these values, saved with them at their defaults, does
// not gain them; one that holds them keeps them even at the default.
TEST_F(ClockValues, WrittenOnlyOnceChanged)
{
    writeFile("[General]\nstep=1\n");
    {
        Settings settings;
    }
    // One search covers both clockshift and clockzone, as the names share this start.
    EXPECT_THAT(fileText(), ::testing::Not(::testing::HasSubstr("clock")));
    EXPECT_THAT(fileText(), ::testing::Not(::testing::HasSubstr("locale")));
    writeFile("[General]\nholdframes=5\n");
    {
        Settings settings;
        EXPECT_EQ(settings.holdframes, 5);
        // Back at the default, yet the file already holds the name: leaving the line out or
        // untouched would not record the change from 5 to 0.
        settings.holdframes = 0;
    }
    EXPECT_THAT(fileText(), ::testing::HasSubstr("holdframes=0\n"));
}

TEST_F(ClockValues, OutOfRangeValuesTakeTheirDefaultsAndAreNamed)
{
    // One value is no number and holdframes lies one above its highest, 250; the good step shows
    // that bad neighbours do not spoil the rest.
    writeFile(
        "[General]\nclockshift=abc\nclockzone=2\nholdframes=251\nlocale=xx_YY\nstep=1\n");
    const Settings settings;
    EXPECT_EQ(settings.clockshift, 0);
    EXPECT_EQ(settings.clockzone, 0);
    EXPECT_EQ(settings.holdframes, 0);
    EXPECT_EQ(settings.locale, "");
    EXPECT_EQ(settings.step, 1);
    // ElementsAre wants exactly these names in this order, so step must not appear among them.
    EXPECT_THAT(settings.unusedValues(),
                ::testing::ElementsAre("clockshift", "clockzone", "holdframes", "locale"));
}

TEST(ClockChoices, TheLineThatSaysWhatIsSet)
{
    struct Row {
        int32_t zone;
        int32_t shift;
        int32_t hold;
        const char* line;
    };
    // The sign stands once, before the days, and the day part is left out below one day. 90000 is
    // 86400 + 3600, hence +1 day 01:00:00. INT32_MIN has no positive int32_t counterpart: its
    // 2147483648 seconds are 24855 days and 11648 seconds, which is 03:14:08. One day and one
    // frame take the singular.
    const Row rows[] = {
        {0, 0, 0, ""},
        {1, 90000, 5, "Clock: as recorded, shifted by +1 day 01:00:00, dropouts up to 5 frames held"},
        {0, -172805, 0, "Clock: shifted by -2 days 00:00:05"},
        {0, 1800, 1, "Clock: shifted by +00:30:00, dropouts up to 1 frame held"},
        {1, 0, 0, "Clock: as recorded"},
        {0, INT32_MIN, 0, "Clock: shifted by -24855 days 03:14:08"},
    };
    for (const Row& row : rows) {
        // A new record for each row keeps values of the row before from leaking in.
        SettingsValues settings;
        settings.clockzone = row.zone;
        settings.clockshift = row.shift;
        settings.holdframes = row.hold;
        EXPECT_EQ(ClockChoicesText(settings), row.line);
    }
}
