// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_options.h"

#include <gtest/gtest.h>

namespace {

// The parser expects the whole command line with the program's name first, which is added here.
// The list is taken by value, so the rows of the tables stay as they are. An empty list still
// reports "got 0", so the program's name is not counted as an argument.
BatchOptions Parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("orlecto-batch"));
    return ParseBatchOptions(arguments);
}

}  // namespace

TEST(BatchOptions, ClipTargetAndOptions)
{
    // The clip's name holds a space and arrives as one argument; it has to come out whole.
    const BatchOptions options = Parse(
        {"--step", "minute", "--settings", "/s/o.conf", "--quiet", "tape 1.avi", "out/trip.sst"});
    EXPECT_EQ(options.action, BatchOptions::Action::Run);
    EXPECT_EQ(options.clip, "tape 1.avi");
    EXPECT_EQ(options.target, "out/trip.sst");
    EXPECT_EQ(options.step, 1);
    EXPECT_EQ(options.settingsFile, "/s/o.conf");
    EXPECT_TRUE(options.quiet);
}

// The step is optional because 0 is a real choice, the second. An empty value means that the
// stored step applies, and a plain number could not tell the two apart. The rows also cover both
// spellings, "--step day" and "--step=day", before and after the names.
TEST(BatchOptions, StepNamesAndDefaults)
{
    struct Row {
        const char* name;
        QStringList arguments;
        std::optional<int32_t> step;
    };
    const Row rows[] = {
        {"stored step", {"c.avi", "t.sst"}, std::nullopt},
        {"second", {"--step", "second", "c.avi", "t.sst"}, 0},
        {"minute after the names", {"c.avi", "t.sst", "--step=minute"}, 1},
        {"day", {"--step=day", "c.avi", "t.sst"}, 2},
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        EXPECT_EQ(options.action, BatchOptions::Action::Run) << row.name;
        EXPECT_EQ(options.step, row.step) << row.name;
        EXPECT_FALSE(options.quiet) << row.name;
        EXPECT_FALSE(options.settingsFile) << row.name;
    }
}

// Each output is one bit: sst is 1, spumux 2, srt 4 and vtt 8, so these four give 15 in whatever
// order they are listed. The numbers are the same as those of the stored "formats" value, so
// changing one would alter the meaning of existing settings files.
TEST(BatchOptions, FormatListsAndTheStoredChoice)
{
    struct Row {
        const char* name;
        QStringList arguments;
        std::optional<int32_t> formats;
    };
    const Row rows[] = {
        {"stored choice", {"c.avi", "t.sst"}, std::nullopt},
        {"script", {"--format", "sst", "c.avi", "t.sst"}, 1},
        {"spumux", {"--format=spumux", "c.avi", "t.sst"}, 2},
        {"every output", {"c.avi", "t.sst", "--format", "vtt,srt,spumux,sst"}, 15},
        {"the disc", {"--format", "iso,chapters", "c.avi", "t.sst"}, 16 | 64},
        {"the Matroska file", {"--format", "srt,mkv", "c.avi", "t.sst"}, 4 | 128},
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        EXPECT_EQ(options.action, BatchOptions::Action::Run) << row.name;
        EXPECT_EQ(options.formats, row.formats) << row.name;
    }
}

TEST(BatchOptions, DiscOptionsAndTheStoredOnes)
{
    // Without the options these fields stay empty, which leaves the decision to the stored
    // settings.
    const BatchOptions stored = Parse({"c.avi", "t.sst"});
    EXPECT_FALSE(stored.sceneGap);
    EXPECT_FALSE(stored.dvdSubtitles);
    EXPECT_FALSE(stored.dvdLanguage);
    EXPECT_FALSE(stored.mkvSubtitles);
    const BatchOptions given = Parse({"--scene-gap", "0", "--dvd-subtitles=off", "--dvd-language",
                                      "EN", "c.avi", "t.sst"});
    EXPECT_EQ(given.action, BatchOptions::Action::Run);
    // A gap of 0 and "off" are given values. Comparing the optional with 0 fails when it is empty,
    // so this also proves that the option was noticed.
    EXPECT_EQ(given.sceneGap, 0);
    EXPECT_EQ(given.dvdSubtitles, 0);
    // Capitals are accepted and turned into small letters: "EN" becomes "en".
    EXPECT_EQ(given.dvdLanguage, "en");
    // An empty text after the equals sign is a valid language value and differs from leaving the
    // option out, which gives no value at all.
    EXPECT_EQ(Parse({"--dvd-subtitles", "on", "--dvd-language=", "c.avi", "t.sst"}).dvdLanguage,
              "");
    // 31622400 seconds are 366 days of 86400 seconds, the largest gap allowed; the usage errors
    // below refuse one second more.
    EXPECT_EQ(Parse({"--scene-gap", "31622400", "c.avi", "t.sst"}).sceneGap, 31622400);
    EXPECT_EQ(Parse({"--mkv-subtitles", "on", "c.avi", "t.sst"}).mkvSubtitles, 1);
    EXPECT_EQ(Parse({"--mkv-subtitles=off", "c.avi", "t.sst"}).mkvSubtitles, 0);
}

TEST(BatchOptions, UsageErrorsSayWhatIsWrong)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* said;
    };
    // A row's last text is a piece of the message, mostly the offending value, so the wording
    // around it may change. "-1" after --scene-gap is taken as its value and refused for its
    // range, not as an unknown option. A wrong entry in an output list rejects the list as a
    // whole, even with the valid "sst" in it.
    const Row rows[] = {
        {"no arguments", {}, "got 0"},
        {"target missing", {"c.avi"}, "got 1"},
        {"one name too many", {"c.avi", "t.sst", "u.sst"}, "got 3"},
        {"unknown step", {"--step", "hour", "c.avi", "t.sst"}, "hour"},
        {"step without value", {"c.avi", "t.sst", "--step"}, "step"},
        {"unknown option", {"--fast", "c.avi", "t.sst"}, "fast"},
        {"unknown output", {"--format", "sst,bmp", "c.avi", "t.sst"}, "sst,bmp"},
        {"empty output list", {"--format=", "c.avi", "t.sst"}, "output list"},
        {"negative scene gap", {"--scene-gap", "-1", "c.avi", "t.sst"}, "'-1'"},
        {"scene gap beyond a year", {"--scene-gap", "31622401", "c.avi", "t.sst"}, "31622401"},
        {"scene gap of words", {"--scene-gap", "long", "c.avi", "t.sst"}, "'long'"},
        {"subtitles neither on nor off", {"--dvd-subtitles", "yes", "c.avi", "t.sst"}, "yes"},
        {"tracks neither on nor off", {"--mkv-subtitles", "1", "c.avi", "t.sst"}, "'1'"},
        {"language of three letters", {"--dvd-language", "deu", "c.avi", "t.sst"}, "deu"},
        {"language of digits", {"--dvd-language", "d1", "c.avi", "t.sst"}, "d1"},
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        // The action decides what the caller does, so a bad value has to change it and not just
        // fill in a message.
        EXPECT_EQ(options.action, BatchOptions::Action::UsageError) << row.name;
        EXPECT_NE(options.message.find(row.said), std::string::npos)
            << row.name << ": " << options.message;
    }
}

TEST(BatchOptions, HelpAndVersion)
{
    // Neither clip nor target is given, and still this is no usage error: help and version need no
    // names. Their text comes back in the message for the caller to print.
    const BatchOptions help = Parse({"--help"});
    EXPECT_EQ(help.action, BatchOptions::Action::Help);
    for (const char* named :
         {"CLIP", "TARGET.sst", "--step", "--format", "--scene-gap", "--dvd-subtitles",
          "--dvd-language", "--mkv-subtitles", "--settings", "--quiet", "--version"}) {
        EXPECT_NE(help.message.find(named), std::string::npos) << named;
    }
    const BatchOptions version = Parse({"-v"});
    EXPECT_EQ(version.action, BatchOptions::Action::Version);
    EXPECT_EQ(version.message, "Orlecto 1.1.2.8");
}

TEST(BatchOptions, ClockShiftsAndReadings)
{
    struct Row {
        const char* name;
        QStringList arguments;
        std::optional<int32_t> shift;
    };
    // A shift is an optional sign, optional days with "d", then hours and minutes and perhaps
    // seconds, all added up in seconds: "+1d01:00" is 86400 + 3600 = 90000. The sign covers the
    // whole sum, so "-2d00:00:05" is -(172800 + 5). The two limits differ by one second in size,
    // since 24855 days are 2147472000 seconds and 03:14:07 adds 11647 to reach INT32_MAX.
    const Row rows[] = {
        {"stored shift", {"c.avi", "t.sst"}, std::nullopt},
        {"hours and minutes", {"--clock-shift", "01:30", "c.avi", "t.sst"}, 5400},
        {"a day and an hour", {"--clock-shift=+1d01:00", "c.avi", "t.sst"}, 90000},
        {"back, with seconds", {"--clock-shift", "-2d00:00:05", "c.avi", "t.sst"}, -172805},
        {"zero", {"--clock-shift", "-00:00", "c.avi", "t.sst"}, 0},
        {"the largest", {"--clock-shift", "24855d03:14:07", "c.avi", "t.sst"}, INT32_MAX},
        {"the smallest", {"--clock-shift", "-24855d03:14:08", "c.avi", "t.sst"}, INT32_MIN},
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        // The message is printed with the row's name because a refused shift explains itself
        // there.
        EXPECT_EQ(options.action, BatchOptions::Action::Run) << row.name << options.message;
        EXPECT_EQ(options.clockShift, row.shift) << row.name;
    }
    // 29 February exists in 2004, so this reading is accepted, while the next test refuses the
    // same day in 2003. A hold of 250 frames is the highest value allowed.
    const BatchOptions set =
        Parse({"--clock-set", "2004-02-29 23:59:58", "--as-recorded", "--hold-frames", "250",
               "--locale", "ru_RU", "c.avi", "t.sst"});
    ASSERT_EQ(set.action, BatchOptions::Action::Run) << set.message;
    // Stops the test when there is no reading, as the lines below look into the optional and may
    // not do so when it is empty.
    ASSERT_TRUE(set.clockSet.has_value());
    EXPECT_EQ(set.clockSet->wYear, 2004);
    EXPECT_EQ(set.clockSet->wDay, 29);
    EXPECT_EQ(set.clockSet->wSecond, 58);
    EXPECT_TRUE(set.asRecorded);
    EXPECT_EQ(set.holdFrames, 250);
    EXPECT_EQ(set.locale, "ru_RU");
    const BatchOptions none = Parse({"c.avi", "t.sst"});
    EXPECT_FALSE(none.asRecorded);
    // The optionals are tested for presence, not for their value, so even a hold of 0 would fail
    // here.
    EXPECT_FALSE(none.holdFrames || none.locale || none.clockSet);
}

TEST(BatchOptions, ClockUsageErrors)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* said;
    };
    // The rows leave out clip and target, which the loop adds. 24855d03:14:08 is one second beyond
    // INT32_MAX and refused, although the same length with a minus sign is accepted above. Minutes
    // and seconds end at 59 and hours at 23 in a reading; they do not carry over into the next
    // unit.
    const Row rows[] = {
        {"shift and set", {"--clock-shift", "01:00", "--clock-set", "2003-08-15 14:45:30"},
         "cannot be given together"},
        {"no minutes", {"--clock-shift", "+1d"}, "unknown clock shift '+1d'"},
        {"sixty minutes", {"--clock-shift", "01:60"}, "unknown clock shift"},
        {"sixty seconds", {"--clock-shift", "01:00:60"}, "unknown clock shift"},
        {"beyond 32 bits", {"--clock-shift", "24855d03:14:08"}, "unknown clock shift"},
        {"words", {"--clock-shift", "an hour"}, "unknown clock shift"},
        {"no leap day", {"--clock-set", "2003-02-29 12:00:00"}, "unknown clock reading"},
        {"no time", {"--clock-set", "2003-08-15"}, "unknown clock reading"},
        {"hour 24", {"--clock-set", "2003-08-15 24:00:00"}, "unknown clock reading"},
        {"hold too long", {"--hold-frames", "251"}, "unknown hold '251'"},
        {"negative hold", {"--hold-frames", "-1"}, "unknown hold"},
        {"hold in words", {"--hold-frames", "five"}, "unknown hold"},
        {"unknown locale", {"--locale", "xx_YY"}, "unknown locale 'xx_YY'"},
    };
    for (const Row& row : rows) {
        // The row is const, so the names are appended to a copy. With them in place the number of
        // arguments is right, and the error can come only from the clock, hold or locale option.
        QStringList arguments = row.arguments;
        arguments << "c.avi" << "t.sst";
        const BatchOptions options = Parse(arguments);
        EXPECT_EQ(options.action, BatchOptions::Action::UsageError) << row.name;
        EXPECT_NE(options.message.find(row.said), std::string::npos)
            << row.name << ": " << options.message;
    }
}
