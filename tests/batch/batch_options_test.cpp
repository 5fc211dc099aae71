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
    };
    for (const Row& row : rows) {
        const BatchOptions options = Parse(row.arguments);
        EXPECT_EQ(options.action, BatchOptions::Action::Run) << row.name;
        EXPECT_EQ(options.formats, row.formats) << row.name;
    }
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
         {"CLIP", "TARGET.sst", "--step", "--format", "--settings", "--quiet", "--version"}) {
        EXPECT_NE(help.message.find(named), std::string::npos) << named;
    }
    const BatchOptions version = Parse({"-v"});
    EXPECT_EQ(version.action, BatchOptions::Action::Version);
    EXPECT_EQ(version.message, "Orlecto 1.1.2.8");
}
