// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>

#include "reader/container_sniff.h"
#include "reader/frame_table.h"
#include "reader/raw_dv_file.h"

// Tests how a container is told from a file's first bytes, how raw DV data is cut into equal
// frames, and how frame positions and sizes are checked against the file's length. The tests share
// no state and build their input in memory. Two run through tables whose row names appear in
// failure messages, so a new case needs only a new row.
TEST(FrameExtents, EveryFrameMustLieInTheFileAndBeADvFrame)
{
    struct Row {
        const char* name;
        FrameExtent frame;
        uint64_t fileSize;
        ExtentProblem problem;
    };
    // The wrapping row would pass a check written as position + size <= fileSize, because
    // UINT64_MAX - 10 + 144000 wraps round to 143989. The oversized frame gets a file of
    // UINT64_MAX bytes, so only its size can be at fault.
    const Row rows[] = {
        {"ends at the file's end", {856, 144000}, 144856, ExtentProblem::None},
        {"one byte past the end", {857, 144000}, 144856, ExtentProblem::PastEnd},
        {"starts past the end", {200000, 144000}, 144856, ExtentProblem::PastEnd},
        {"a sum that would wrap", {UINT64_MAX - 10, 144000}, UINT64_MAX, ExtentProblem::PastEnd},
        {"smaller than a frame head", {0, 11999}, 144856, ExtentProblem::NotAFrame},
        {"larger than any DV frame", {0, kLargestDvFrameBytes + 1}, UINT64_MAX,
         ExtentProblem::NotAFrame},
    };
    for (const Row& row : rows) {
        // The first frame is good in every row, so a check that looked at it alone would miss the
        // bad second one.
        const std::array<FrameExtent, 2> frames{FrameExtent{0, 12000}, row.frame};
        EXPECT_EQ(CheckFrameExtents(frames, row.fileSize), row.problem) << row.name;
    }
}

TEST(RawDvFrames, TheFirstHeaderBlockGivesTheFrameSize)
{
    std::array<uint8_t, 80> pal{0x1F, 0x07, 0x00, 0xBF};
    std::array<uint8_t, 80> ntsc{0x1F, 0x07, 0x00, 0x3F};
    const std::array<uint8_t, 80> zeros{};
    const auto palFrames = RawDvFrames(pal, 3 * 144000 + 143999);
    ASSERT_TRUE(palFrames);
    EXPECT_EQ(palFrames->size(), 3u);
    EXPECT_EQ(palFrames->entry(2), (FrameExtent{288000, 144000}));
    EXPECT_EQ(palFrames->entry(3), std::nullopt);
    uint64_t tail = 0;
    // The headers differ only in the top bit of their fourth byte, which makes this frame 120000
    // bytes: 432000 bytes hold three and leave 72000.
    const auto ntscFrames = RawDvFrames(ntsc, 3 * 144000, &tail);
    ASSERT_TRUE(ntscFrames);
    EXPECT_EQ(ntscFrames->size(), 3u);
    EXPECT_EQ(tail, 72000u);
    EXPECT_FALSE(RawDvFrames(zeros, uint64_t{10} << 30));
    EXPECT_FALSE(RawDvFrames(std::span(pal).first(79), 144000));
}

TEST(ContainerSniff, TheKindComesFromTheFirstBytes)
{
    struct Row {
        const char* name;
        std::string head;
        ContainerKind kind;
    };
    // Heads containing zero bytes pass their length, or the string would end at the first zero.
    // The ftyp literal is split because f is a hex digit and would join the \x14 escape.
    const Row rows[] = {
        {"RIFF AVI", std::string("RIFF\0\0\0\0AVI ", 12), ContainerKind::Avi},
        {"RIFF of another form goes to the AVI reader", std::string("RIFF\0\0\0\0WAVE", 12),
         ContainerKind::Avi},
        {"DIF header block", std::string("\x1F\x07\x00\xBF", 4) + std::string(76, '\xFF'),
         ContainerKind::RawDv},
        {"DIF header cut short", std::string("\x1F\x07\x00\xBF", 4), ContainerKind::None},
        {"EBML", std::string("\x1A\x45\xDF\xA3\x01", 5), ContainerKind::Matroska},
        {"ftyp", std::string("\0\0\0\x14" "ftypqt  ", 12), ContainerKind::QuickTime},
        {"wide", std::string("\0\0\0\x08" "wide", 8), ContainerKind::QuickTime},
        {"mdat", std::string("\0\0\0\x08" "mdat", 8), ContainerKind::QuickTime},
        {"zeros", std::string(80, '\0'), ContainerKind::None},
        {"text", "not a clip at all", ContainerKind::None},
    };
    for (const Row& row : rows) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(row.head.data());
        EXPECT_EQ(SniffContainer(std::span(bytes, row.head.size())), row.kind) << row.name;
    }
}
