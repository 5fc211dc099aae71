#include "job/target_names.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "tests/fixtures/temp_dir.h"

namespace {

// The longest subpicture name of pattern: pattern.0000000000.bmp.
size_t LongestName(const std::string& pattern)
{
    return pattern.size() + std::string(".0000000000.bmp").size();
}

}  // namespace

TEST(TargetNames, TabsAndLineBreaksAreRefused)
{
    fixtures::TempDir dir;
    ASSERT_TRUE(dir.ok());
    struct Row {
        const char* name;
        std::string folder;
        std::string pattern;
        const char* mentions;
    };
    const Row rows[] = {
        {"tab in the pattern", dir.path(), "trip\tday", "file name"},
        {"line feed in the pattern", dir.path(), "trip\n", "file name"},
        {"carriage return in the pattern", dir.path(), "\rtrip", "file name"},
        {"tab in the folder", dir.path() + "/a\tb", "trip", "folder"},
        {"line feed in the folder", dir.path() + "/a\nb", "trip", "folder"},
    };
    for (const Row& row : rows) {
        const std::string problem = TargetNameProblem(row.folder, row.pattern);
        EXPECT_NE(problem.find(row.mentions), std::string::npos) << row.name << ": " << problem;
    }
}

TEST(TargetNames, LongestNameAgainstTheFileSystemLimit)
{
    fixtures::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const long limit = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 16);
    const size_t fits = static_cast<size_t>(limit) - LongestName("");
    struct Row {
        const char* name;
        std::string pattern;
        bool refused;
    };
    const Row rows[] = {
        {"ordinary", "trip", false},
        {"exactly at the limit", std::string(fits, 'a'), false},
        {"one byte over", std::string(fits + 1, 'a'), true},
        // Two bytes per character: the limit counts bytes.
        {"over in bytes, not in characters",
         [&] {
             std::string text;
             for (size_t i = 0; i < fits / 2 + 1; ++i) {
                 text += "\xc3\xa4";
             }
             return text;
         }(),
         true},
    };
    for (const Row& row : rows) {
        const std::string problem = TargetNameProblem(dir.path(), row.pattern);
        EXPECT_EQ(!problem.empty(), row.refused) << row.name << ": " << problem;
    }
}

TEST(TargetNames, MissingFolderUsesTheSystemLimit)
{
    EXPECT_EQ(TargetNameProblem("/no/such/folder/here", "trip"), "");
    EXPECT_NE(TargetNameProblem("/no/such/folder/here", std::string(300, 'a')), "");
}
