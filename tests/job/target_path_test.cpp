// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/target_path.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(TargetPath, FolderAndPatternOfTheChosenScript)
{
    // A relative script path is resolved against the current folder, so that row's expected folder
    // depends on where the test runs.
    const std::string here = std::filesystem::current_path().string();
    struct Row {
        const char* name;
        const char* chosen;
        std::string folder;
        std::string pattern;
    };
    // Only the last extension is cut, so "trip.2002.sst" keeps ".2002", while "/d/.sst" still
    // yields a target, with an empty pattern.
    const Row rows[] = {
        {"full path", "/home/me/dvd/trip.sst", "/home/me/dvd", "trip"},
        {"spaces kept", "/home/me/my dvd/summer trip.sst", "/home/me/my dvd", "summer trip"},
        {"only the last dot goes", "/d/trip.2002.sst", "/d", "trip.2002"},
        {"other extension", "/d/trip.txt", "/d", "trip"},
        {"no extension", "/d/trip", "/d", "trip"},
        {"root folder", "/trip.sst", "", "trip"},
        {"dot segments removed", "/d/x/../y/./trip.sst", "/d/y", "trip"},
        {"relative to the current folder", "out/trip.sst", here + "/out", "trip"},
        {"extension only", "/d/.sst", "/d", ""},
    };
    for (const Row& row : rows) {
        const auto target = TargetFromScriptPath(row.chosen);
        // An assertion, not an expectation: the lines below dereference the target, which must
        // hold a value.
        ASSERT_TRUE(target) << row.name;
        EXPECT_EQ(target->folder, row.folder) << row.name;
        EXPECT_EQ(target->pattern, row.pattern) << row.name;
    }
}

TEST(TargetPath, NoScriptFileChosen)
{
    // Each of these ends in no file name: "/d/x/.." comes down to the folder "/d".
    for (const char* chosen : {"", "/d/", "/d/x/..", "."}) {
        EXPECT_FALSE(TargetFromScriptPath(chosen)) << '"' << chosen << '"';
    }
}
