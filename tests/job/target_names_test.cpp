// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/target_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/fixtures/temp_dir.h"

namespace {

// ".0123456789.bmp": the longest name is a bitmap's with a ten-digit number.
constexpr size_t kLongestSuffix = 15;

}  // namespace

TEST(TargetNames, LongestNameIsABitmapWithATenDigitNumber)
{
    EXPECT_EQ(LongestTargetName("trip"), 4 + kLongestSuffix);
    EXPECT_EQ(LongestTargetName(""), kLongestSuffix);
    // Bytes, not characters: each "é" takes two.
    EXPECT_EQ(LongestTargetName("\xc3\xa9\xc3\xa9"), 4 + kLongestSuffix);
}

// The file system under the temporary folder sets the name limit, so the patterns are built at run
// time to sit exactly on it and one byte past it.
TEST(TargetNames, ProblemsNamedBeforeAnythingIsWritten)
{
    fixtures::TempDir folder;
    ASSERT_TRUE(folder.ok());
    // The unnamed stream closes at the end of this statement, leaving a regular file for the "file
    // for a folder" row.
    std::ofstream(folder.file("plain")) << "x";
    const long limit = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    // pathconf returns -1 on failure or when there is no limit. Stopping here also keeps the
    // unsigned subtraction below from wrapping round.
    ASSERT_GT(limit, static_cast<long>(kLongestSuffix));
    // With a limit of 255 this is 240 bytes, and 240 + 15 just fits; one more byte makes 256.
    const std::string fits(static_cast<size_t>(limit) - kLongestSuffix, 'p');
    const std::string tooLong = fits + 'p';
    // The limit is in bytes: a two-byte character counts two.
    const std::string wide = "\xc3\xa9" + std::string(fits.size() - 2, 'x');
    // At that limit this is 241 bytes but only 240 characters, so a check that counted characters
    // would let it through.
    const std::string wideTooLong = "\xc3\xa9" + std::string(fits.size() - 1, 'x');

    struct Row {
        const char* name;
        std::string folder;
        std::string pattern;
        std::string said;  // empty: no problem
    };
    // An empty folder stands for the root, the same form TargetFromScriptPath gives for
    // "/trip.sst".
    const Row rows[] = {
        {"plain names", folder.path(), "trip", ""},
        {"spaces and dots", folder.path(), "summer trip.2002", ""},
        {"root folder", "", "trip", ""},
        {"longest pattern that fits", folder.path(), fits, ""},
        {"multi-byte pattern that fits", folder.path(), wide, ""},
        {"tab in the pattern", folder.path(), "a\tb", "the pattern 'a\\tb' holds a tab"},
        {"line feed in the pattern", folder.path(), "a\nb", "holds a line feed"},
        {"carriage return in the pattern", folder.path(), "a\rb", "holds a carriage return"},
        {"tab in the folder", folder.path() + "/x\ty", "trip", "the folder name '"},
        {"missing folder", folder.file("gone"), "trip",
         "the folder '" + folder.file("gone") + "' is missing"},
        {"file for a folder", folder.file("plain"), "trip",
         folder.file("plain") + "' is not a folder"},
        {"pattern one byte too long", folder.path(), tooLong,
         "is too long: its file names take up to " + std::to_string(limit + 1) +
             " bytes, and the folder takes names of at most " + std::to_string(limit)},
        {"multi-byte pattern one byte too long", folder.path(), wideTooLong, "is too long"},
    };
    for (const Row& row : rows) {
        const std::string problem = TargetNameProblem(row.folder, row.pattern);
        if (row.said.empty()) {
            EXPECT_EQ(problem, "") << row.name;
        } else {
            // A row may give just part of the message, so it is searched for, not compared whole.
            EXPECT_NE(problem.find(row.said), std::string::npos) << row.name << ": " << problem;
            // The message must stay on one line even when the pattern itself holds a line feed, so
            // such a character can't be copied into it raw.
            EXPECT_EQ(problem.find('\n'), std::string::npos) << row.name << ": " << problem;
        }
    }
}
