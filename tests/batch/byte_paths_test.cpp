// SPDX-License-Identifier: GPL-3.0-or-later
// File names are bytes: a clip, a target or a settings file whose name is no
// UTF-8 is opened or written under exactly its bytes, and the messages show
// such a name readably.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/batch/batch_run.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace fs = std::filesystem;
using namespace batch_test;

namespace {

struct ByteRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the command on exactly these bytes (QProcess would encode its
// arguments as text), with the environment plus extra (NAME=VALUE, in
// place of NAME's own value).
ByteRun RunOnBytes(const std::vector<std::string>& arguments, const std::string& extra,
                   const fixtures::TempDir& outputs)
{
    std::vector<std::string> words{ORLECTO_BATCH_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    const std::string replaced = extra.substr(0, extra.find('=') + 1);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (replaced.empty() || std::string_view(*variable).rfind(replaced, 0) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (!extra.empty()) {
        variables.push_back(extra);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const std::string out = outputs.file("stdout");
    const std::string err = outputs.file("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ByteRun run;
    int status = 0;
    if (failed == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

// A clip of 30 frames on one day and 30 on the next: one subpicture a day,
// two a second (25 frames a second).
const std::string& TwoDayClip()
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {
        fixtures::DvScene{30, fixtures::ClockReading{2003, 8, 15, 14, 45, 30}},
        fixtures::DvScene{30, fixtures::ClockReading{2003, 8, 16, 9, 0, 0}},
    };
    return fixtures::CachedDvClip(recipe);
}

}  // namespace

TEST(BytePaths, EachOpensOrIsWrittenUnderExactlyItsBytes)
{
    ASSERT_FALSE(TwoDayClip().empty());
    SettingsFile settings;
    const std::string dayStep = "[General]\nstep=2\n";
    struct Row {
        const char* name;
        std::string clip;              // copied from the two-day clip when not "missing"
        std::string target;            // in the row's folder
        std::string settingsArgument;  // given as --settings, written with dayStep
        std::string settingsVariable;  // named by ORLECTO_SETTINGS, written with dayStep
        size_t events;
    };
    const Row rows[] = {
        {"clip", "clip\377.avi", "t.sst", "", "", 4},
        {"clip of a multi-byte character cut short", "tape\xD0.avi", "t.sst", "", "", 4},
        {"target", "clip.avi", "bad\377\376.sst", "", "", 4},
        {"target folder", "clip.avi", "d\377/t.sst", "", "", 4},
        {"settings file named on the command line", "clip.avi", "t.sst", "s\377.conf", "", 2},
        {"settings file named by the environment", "clip.avi", "t.sst", "", "e\377.conf", 2},
    };
    for (const Row& row : rows) {
        fixtures::TempDir folder;
        fs::copy_file(TwoDayClip(), folder.file(row.clip));
        const std::string target = folder.file(row.target);
        fs::create_directories(fs::path(target).parent_path());
        std::vector<std::string> arguments;
        std::string variable;
        if (!row.settingsArgument.empty()) {
            std::ofstream(folder.file(row.settingsArgument)) << dayStep;
            arguments = {"--settings", folder.file(row.settingsArgument)};
        }
        if (!row.settingsVariable.empty()) {
            std::ofstream(folder.file(row.settingsVariable)) << dayStep;
            variable = "ORLECTO_SETTINGS=" + folder.file(row.settingsVariable);
        }
        arguments.push_back(folder.file(row.clip));
        arguments.push_back(target);
        const ByteRun run = RunOnBytes(arguments, variable, folder);

        EXPECT_EQ(run.exitCode, 0) << row.name << ": " << run.err;
        EXPECT_EQ(EventLines(target).size(), row.events) << row.name;
        const std::string pattern = fs::path(target).stem().string();
        for (size_t n = 1; n <= row.events; ++n) {
            EXPECT_TRUE(fs::exists(fs::path(target).parent_path() /
                                   (pattern + ".000" + std::to_string(n) + ".bmp")))
                << row.name << ": bitmap " << n;
        }
        // Nothing under a name the bytes were turned into.
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().string().find("\xEF\xBF\xBD"), std::string::npos)
                << row.name << ": " << entry.path();
        }
    }
}

// Only the text shown changes: each byte that is no part of a UTF-8
// character is written as an escape, in a refusal and in the summary alike.
TEST(BytePaths, MessagesShowTheNamesReadably)
{
    ASSERT_FALSE(TwoDayClip().empty());
    SettingsFile settings;
    fixtures::TempDir folder;
    const ByteRun missing =
        RunOnBytes({folder.file("none\377.avi"), folder.file("t.sst")}, "", folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "orlecto-batch: cannot open the clip '" + folder.file("none\\xFF.avi") +
                               "': No such file or directory\n");

    fs::copy_file(TwoDayClip(), folder.file("clip.avi"));
    const ByteRun done =
        RunOnBytes({folder.file("clip.avi"), folder.file("bad\377\376.sst")}, "", folder);
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(
        done.out.rfind(folder.file("bad\\xFF\\xFE.sst") + ": 4 subpictures from 60 frames", 0), 0u)
        << done.out;
}
