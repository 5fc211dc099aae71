// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/binary_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "platform/error_box.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using fixtures::TempDir;

// Checks how a BinaryFile opens, reads, seeks, writes and reports errors on real files in a
// temporary folder. The fixture writes these twenty bytes to a new file before each of its tests.
// Each byte equals its own offset, so a value that was read also tells the position it came from.
// The closed-file test at the end needs no file and runs without the fixture.
const std::vector<uint8_t> kTwentyBytes{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                        10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

class BinaryFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a folder
        // or file that is not there.
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(fixtures::WriteFile(path, kTwentyBytes));
    }

    TempDir folder;
    // Must stay declared after folder: members are initialized in the order of their declaration,
    // and this one calls folder.file().
    const std::string path = folder.file("twenty.bin");
};

TEST_F(BinaryFileTest, EmptyPathAnswersFalseAndClosesTheOpenFile)
{
    BinaryFile file;
    ASSERT_TRUE(file.OpenExisting(path));
    EXPECT_FALSE(file.OpenExisting(""));
    EXPECT_FALSE(file.IsOpen());
    // Opened again because the failed open above closed it; otherwise Create("") would have no
    // open file to close.
    ASSERT_TRUE(file.OpenExisting(path));
    EXPECT_FALSE(file.Create(""));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(BinaryFileTest, MissingFileAndFolderDoNotOpen)
{
    BinaryFile file;
    EXPECT_FALSE(file.OpenExisting(folder.file("missing.bin")));
    EXPECT_FALSE(file.OpenExisting(folder.path()));
    EXPECT_FALSE(file.IsOpen());
}

// The reason a caller names to the user: the system's error number of the
// failure, not of what was cleaned up after it.
TEST_F(BinaryFileTest, LastErrorSaysWhyAnOpenOrWriteFailed)
{
    BinaryFile file;
    EXPECT_EQ(file.LastError(), 0);
    EXPECT_FALSE(file.OpenExisting(folder.file("missing.bin")));
    EXPECT_EQ(file.LastError(), ENOENT);
    // Create makes the file but not the folder "missing" around it, hence ENOENT here as well.
    EXPECT_FALSE(file.Create(folder.file("missing/new.bin")));
    EXPECT_EQ(file.LastError(), ENOENT);
    EXPECT_FALSE(file.OpenExisting(folder.path()));
    EXPECT_EQ(file.LastError(), EISDIR);
    EXPECT_FALSE(file.Create(folder.path()));
    EXPECT_EQ(file.LastError(), EISDIR);
    // A device is no file to read: only a regular file opens as an existing one.
    EXPECT_FALSE(file.OpenExisting("/dev/full", BinaryFile::Access::ReadWrite));
    EXPECT_EQ(file.LastError(), kErrorNotRegularFile);
    // Nor is a device a file to write: it is refused before a byte reaches it.
    EXPECT_FALSE(file.Create("/dev/full"));
    EXPECT_EQ(file.LastError(), kErrorNotRegularFile);
}

TEST_F(BinaryFileTest, ReadIsAllOrNothing)
{
    BinaryFile file;
    ASSERT_TRUE(file.OpenExisting(path));
    EXPECT_EQ(file.Size(), 20u);
    std::array<uint8_t, 12> bytes{};
    // 20 - 4 = 16, which leaves 4 bytes where the next line asks for 12.
    EXPECT_EQ(file.Seek(-4, BinaryFile::Origin::End), 16);
    EXPECT_FALSE(file.Read(bytes.data(), 12));

    // Seeks from the start, so the result does not depend on where the failed read left the
    // position. 8 + 12 = 20 reaches exactly the end, which still counts as a full read.
    EXPECT_EQ(file.Seek(8, BinaryFile::Origin::Begin), 8);
    ASSERT_TRUE(file.Read(bytes.data(), 12));
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(bytes[11], 19);
    // A seek by 0 from the current position moves nothing and answers where the file stands.
    EXPECT_EQ(file.Seek(0, BinaryFile::Origin::Current), 20);
}

TEST_F(BinaryFileTest, SeekBeforeTheStartFails)
{
    BinaryFile file;
    ASSERT_TRUE(file.OpenExisting(path));
    EXPECT_EQ(file.Seek(-1, BinaryFile::Origin::Begin), -1);
}

TEST_F(BinaryFileTest, CreateTruncatesAndWritesThrough)
{
    BinaryFile file;
    ASSERT_TRUE(file.Create(path));
    EXPECT_EQ(file.Size(), 0u);
    // Asked by path while the file is still open: the old twenty bytes are gone from the disk
    // before anything is written.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    ASSERT_TRUE(file.Write("abc", 3));
    file.Close();
    EXPECT_EQ(fixtures::ReadWholeFile(path), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_F(BinaryFileTest, TwoReadersHoldTheSameFile)
{
    BinaryFile first;
    BinaryFile second;
    ASSERT_TRUE(first.OpenExisting(path));
    ASSERT_TRUE(second.OpenExisting(path));
    uint8_t a = 0;
    uint8_t b = 0;
    // Only the first reader moves. The second still reads byte 0, so the two share no position.
    EXPECT_EQ(first.Seek(5, BinaryFile::Origin::Begin), 5);
    EXPECT_TRUE(second.Read(&b, 1));
    EXPECT_TRUE(first.Read(&a, 1));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
}

TEST(BinaryFileClosed, AnswersItsClosedValues)
{
    BinaryFile file;
    uint8_t byte = 0;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Seek(0, BinaryFile::Origin::Begin), -1);
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_FALSE(file.Read(&byte, 1));
    EXPECT_FALSE(file.Write(&byte, 1));
    file.Close();  // closing a closed file does nothing
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
