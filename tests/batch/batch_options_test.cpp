// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_options.h"

#include <gtest/gtest.h>

namespace {

BatchOptions Parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("orlecto-batch"));
    return ParseBatchOptions(arguments);
}

}  // namespace

TEST(BatchOptions, ClipTargetAndOptions)
{
    const BatchOptions options = Parse(
        {"--step", "minute", "--settings", "/s/o.conf", "--quiet", "tape 1.avi", "out/trip.sst"});
    EXPECT_EQ(options.action, BatchOptions::Action::Run);
    EXPECT_EQ(options.clip, "tape 1.avi");
    EXPECT_EQ(options.target, "out/trip.sst");
    EXPECT_EQ(options.step, 1);
    EXPECT_EQ(options.settingsFile, "/s/o.conf");
    EXPECT_TRUE(options.quiet);
}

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
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        EXPECT_EQ(options.action, BatchOptions::Action::Run) << row.name;
        EXPECT_EQ(options.formats, row.formats) << row.name;
    }
}

TEST(BatchOptions, DiscOptionsAndTheStoredOnes)
{
    const BatchOptions stored = Parse({"c.avi", "t.sst"});
    EXPECT_FALSE(stored.sceneGap);
    EXPECT_FALSE(stored.dvdSubtitles);
    EXPECT_FALSE(stored.dvdLanguage);
    const BatchOptions given = Parse({"--scene-gap", "0", "--dvd-subtitles=off", "--dvd-language",
                                      "EN", "c.avi", "t.sst"});
    EXPECT_EQ(given.action, BatchOptions::Action::Run);
    EXPECT_EQ(given.sceneGap, 0);
    EXPECT_EQ(given.dvdSubtitles, 0);
    EXPECT_EQ(given.dvdLanguage, "en");
    EXPECT_EQ(Parse({"--dvd-subtitles", "on", "--dvd-language=", "c.avi", "t.sst"}).dvdLanguage,
              "");
    EXPECT_EQ(Parse({"--scene-gap", "31622400", "c.avi", "t.sst"}).sceneGap, 31622400);
}

TEST(BatchOptions, UsageErrorsSayWhatIsWrong)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* said;
    };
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
        {"language of three letters", {"--dvd-language", "deu", "c.avi", "t.sst"}, "deu"},
        {"language of digits", {"--dvd-language", "d1", "c.avi", "t.sst"}, "d1"},
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        EXPECT_EQ(options.action, BatchOptions::Action::UsageError) << row.name;
        EXPECT_NE(options.message.find(row.said), std::string::npos)
            << row.name << ": " << options.message;
    }
}

TEST(BatchOptions, HelpAndVersion)
{
    const BatchOptions help = Parse({"--help"});
    EXPECT_EQ(help.action, BatchOptions::Action::Help);
    for (const char* named :
         {"CLIP", "TARGET.sst", "--step", "--format", "--scene-gap", "--dvd-subtitles",
          "--dvd-language", "--settings", "--quiet", "--version"}) {
        EXPECT_NE(help.message.find(named), std::string::npos) << named;
    }
    const BatchOptions version = Parse({"-v"});
    EXPECT_EQ(version.action, BatchOptions::Action::Version);
    EXPECT_EQ(version.message, "Orlecto 1.1.2.8");
}
