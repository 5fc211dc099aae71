// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/list_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "job_test_support.h"

namespace fs = std::filesystem;

TEST(ListFile, EveryAppendLeavesTheEntriesThenTheTail)
{
    fixtures::TempDir folder;
    ListFile list;
    ASSERT_TRUE(list.Create(folder.file("a.xml"), "</a>\n"));
    ASSERT_TRUE(list.Append("<a>\n"));
    EXPECT_EQ(ReadWholeFile(folder.file("a.xml")), "<a>\n</a>\n");
    ASSERT_TRUE(list.Append("<b/>\n"));
    ASSERT_TRUE(list.Append("<c/>\n"));
    EXPECT_EQ(ReadWholeFile(folder.file("a.xml")), "<a>\n<b/>\n<c/>\n</a>\n");
    list.Close();
    EXPECT_EQ(ReadWholeFile(folder.file("a.xml")), "<a>\n<b/>\n<c/>\n</a>\n");
}

// A run that a later output could not write is taken back: its entry goes,
// the tail comes back behind the one before, and the list is still the one
// it wrote.
TEST(ListFile, WithdrawTakesBackTheLastEntryOnce)
{
    fixtures::TempDir folder;
    ListFile list;
    ASSERT_TRUE(list.Create(folder.file("a.xml"), "</a>\n"));
    ASSERT_TRUE(list.Append("<a>\n"));
    ASSERT_TRUE(list.Append("<b/>\n"));
    ASSERT_TRUE(list.Append("<c/>\n"));
    list.Withdraw();
    EXPECT_EQ(ReadWholeFile(folder.file("a.xml")), "<a>\n<b/>\n</a>\n");
    list.Withdraw();
    EXPECT_EQ(ReadWholeFile(folder.file("a.xml")), "<a>\n<b/>\n</a>\n");
    EXPECT_TRUE(list.InPlace());
    ASSERT_TRUE(list.Append("<d/>\n"));
    EXPECT_EQ(ReadWholeFile(folder.file("a.xml")), "<a>\n<b/>\n<d/>\n</a>\n");
    fs::remove(folder.file("a.xml"));
    EXPECT_FALSE(list.InPlace());
}

TEST(ListFile, ListWhoseHeadWasNeverWrittenIsRemoved)
{
    fixtures::TempDir folder;
    ListFile list;
    ASSERT_TRUE(list.Create(folder.file("a.xml"), "</a>\n"));
    list.Close();
    EXPECT_FALSE(fs::exists(folder.file("a.xml")));
}

// With room for only a few more bytes, an entry that does not fit is not
// written at all and the tail stands where it stood. Runs in a child process,
// whose file-size limit does not reach the test program.
TEST(ListFile, EntryThatDoesNotFitLeavesTheListWhole)
{
    fixtures::TempDir folder;
    const std::string path = folder.file("a.xml");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        ListFile list;
        const bool begun =
            list.Create(path, "</a>\n") && list.Append("<a>\n") && list.Append("<b/>\n");
        const rlimit limit{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool tooLong = list.Append("<c>far too long</c>\n");
        const bool fits = list.Append("<d/>\n");
        list.Close();
        ::_exit(begun && !tooLong && fits ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadWholeFile(path), "<a>\n<b/>\n<d/>\n</a>\n");
}
