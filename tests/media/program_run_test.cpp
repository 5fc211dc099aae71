// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/fixtures/temp_dir.h"

// Checks RunProgram by running small real commands and comparing how each one ended and which last
// line of output was kept. Each test puts the log into a temporary folder of its own. The last
// test clears the running flag from a second thread while RunProgram blocks the first.
TEST(ProgramRun, EndsAreToldApart)
{
    fixtures::TempDir folder;
    const std::string log = folder.file("run.log");
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        ProgramEnd end;
        const char* lastLine;
    };
    // The last row passes only if "a b" arrives as one argument: test exits with 0 when its two
    // strings are equal, and a shell would have split them at the spaces.
    const Row rows[] = {
        {"Done", {"sh", "-c", "echo one; echo; echo two >&2"}, ProgramEnd::Done, "two"},
        {"FailedWithItsLastWords", {"sh", "-c", "echo cannot do it >&2; exit 3"},
         ProgramEnd::Failed, "cannot do it"},
        {"Missing", {"orlecto-no-such-program"}, ProgramEnd::Missing, ""},
        {"ArgumentsAreNoShell", {"test", "a b", "=", "a b"}, ProgramEnd::Done, ""},
    };
    for (const Row& row : rows) {
        const ProgramResult result = RunProgram(row.arguments, {}, log, nullptr);
        EXPECT_EQ(result.end, row.end) << row.name;
        EXPECT_EQ(result.lastLine, row.lastLine) << row.name;
        EXPECT_FALSE(std::filesystem::exists(log)) << row.name;
    }
}

TEST(ProgramRun, EnvironmentIsAdded)
{
    fixtures::TempDir folder;
    const ProgramResult result = RunProgram({"sh", "-c", "echo \"$ORLECTO_TRY\""},
                                            {"ORLECTO_TRY=PAL"}, folder.file("run.log"), nullptr);
    EXPECT_EQ(result.end, ProgramEnd::Done);
    EXPECT_EQ(result.lastLine, "PAL");
}

TEST(ProgramRun, ClearingRunningEndsTheProgram)
{
    fixtures::TempDir folder;
    std::atomic<int> running{1};
    std::thread stopper([&running] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        running = 0;
    });
    const auto started = std::chrono::steady_clock::now();
    const ProgramResult result =
        RunProgram({"sleep", "30"}, {}, folder.file("run.log"), &running);
    stopper.join();
    EXPECT_EQ(result.end, ProgramEnd::Stopped);
    // The program would sleep for 30 seconds, so returning in under 20 shows that it was ended and
    // not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}
