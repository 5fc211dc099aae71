// SPDX-License-Identifier: GPL-3.0-or-later
// Clips cut short, as a copy that stopped early or a full card leaves them.
// Cut anywhere in its header region the reader names the step that failed,
// once, and either refuses the clip or, when all it needs at open time is
// whole, opens it; cut in the middle of a frame, the frames before the cut
// keep their recording times and the rest fail with a frame error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/error_box.h"
#include "reader/dv_avi_file.h"
#include "res/string_table.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/crafted_clip.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using fixtures::AviProducer;

// The reader counts no more frames than a file of its size could hold, at
// this many bytes a frame.
constexpr uint64_t kSmallestFrameBytes = 120000;

struct CutCase {
    const char* name;
    AviProducer producer;
    bool indexInHeader;  // OpenDML: the index the reader needs to open lies in "hdrl"
    friend void PrintTo(const CutCase& row, std::ostream* os) { *os << row.name; }
};

class CutClip : public testing::TestWithParam<CutCase> {
protected:
    void SetUp() override
    {
        fixtures::DvClipRecipe recipe;
        recipe.producer = GetParam().producer;
        recipe.scenes = {fixtures::DvScene{3, {}}};
        const std::string& clip = fixtures::CachedDvClip(recipe);
        ASSERT_FALSE(clip.empty());
        m_bytes = fixtures::ReadWholeFile(clip);
        ASSERT_GT(m_bytes.size(), 24u);
        m_expected = {fixtures::SceneRecordingTime(recipe.system, recipe.scenes[0], 0),
                      fixtures::SceneRecordingTime(recipe.system, recipe.scenes[0], 1)};
        DvAviFile whole;
        ASSERT_TRUE(whole.Open(clip));
        for (uint32_t n = 0; n < whole.FrameCount(); ++n) {
            m_framePositions.push_back(whole.FramePosition(n).value_or(0));
        }
        ASSERT_EQ(m_framePositions.size(), 3u);
        ASSERT_TRUE(fixtures::WriteFile(m_path, m_bytes));
    }

    // The header block that the reader reads whole: from offset 24, as many
    // bytes as the "hdrl" list's size field says.
    size_t HeaderBlockEnd() const
    {
        return 24 + (size_t(m_bytes[16]) | size_t(m_bytes[17]) << 8 | size_t(m_bytes[18]) << 16 |
                     size_t(m_bytes[19]) << 24);
    }

    bool CutTo(size_t length) const { return ::truncate(m_path.c_str(), off_t(length)) == 0; }

    fixtures::TempDir m_folder;
    std::string m_path = m_folder.file("cut.avi");
    std::vector<uint8_t> m_bytes;
    std::vector<uint64_t> m_framePositions;
    std::vector<SYSTEMTIME> m_expected;
};

TEST_P(CutClip, AtEveryByteOfTheHeaderRegionNamesTheFailedStep)
{
    const size_t headerEnd = HeaderBlockEnd();
    ASSERT_LT(headerEnd, m_framePositions[0]);
    ErrorBoxRecorder errorBoxes;
    // From the first frame's head down to nothing, one byte at a time.
    for (size_t length = m_framePositions[0] + 1; length-- > 0;) {
        ASSERT_TRUE(CutTo(length));
        errorBoxes.clear();
        DvAviFile reader;
        const bool opened = reader.Open(m_path);
        const std::vector<int> shown = errorBoxes.numbers();
        const std::string where =
            "cut to " + std::to_string(length) + " bytes, shown " + testing::PrintToString(shown);
        if (length < headerEnd) {
            ASSERT_FALSE(opened) << where;
            ASSERT_EQ(shown, std::vector<int>{kStringAviHeader}) << where;
        } else if (GetParam().indexInHeader && length < kSmallestFrameBytes) {
            // Opens without a frame: no DV frame fits in what is left.
            ASSERT_TRUE(opened) << where;
            ASSERT_EQ(reader.FrameCount(), 0u) << where;
            ASSERT_EQ(shown, std::vector<int>{}) << where;
        } else if (GetParam().indexInHeader) {
            // Opens; frame 0 has no position: its standard index is beyond
            // the cut ("Index read error" from the lookup) or its data is.
            ASSERT_TRUE(opened) << where;
            ASSERT_TRUE(shown == std::vector<int>{kStringFramePosition} ||
                        shown == (std::vector<int>{kStringIndex, kStringFramePosition}))
                << where;
            ASSERT_EQ(reader.IsPal(), -1) << where;
        } else {
            ASSERT_FALSE(opened) << where;
            ASSERT_TRUE(shown == std::vector<int>{kStringAviHeader} ||
                        shown == std::vector<int>{kStringIndex})
                << where;
        }
    }
}

TEST_P(CutClip, InTheMiddleOfAFrameKeepsTheFramesBeforeIt)
{
    const uint64_t middleOfFrame1 = m_framePositions[1] + 144000 / 2;
    ASSERT_TRUE(CutTo(middleOfFrame1));
    ErrorBoxRecorder errorBoxes;
    DvAviFile reader;
    const bool opened = reader.Open(m_path);
    if (!GetParam().indexInHeader) {
        // "idx1" lies behind the frames: it went with the cut.
        EXPECT_FALSE(opened);
        EXPECT_EQ(errorBoxes.numbers(), std::vector<int>{kStringIndex});
        return;
    }
    ASSERT_TRUE(opened);
    SYSTEMTIME when;
    ASSERT_TRUE(reader.RecordingTime(0, when));
    EXPECT_EQ(when, m_expected[0]);
    EXPECT_TRUE(reader.ReadFrame(0).has_value());
    // Frame 1's head lies before the cut, the rest of it does not.
    ASSERT_TRUE(reader.RecordingTime(1, when));
    EXPECT_EQ(when, m_expected[1]);
    EXPECT_FALSE(reader.ReadFrame(1).has_value());
    // Frame 2 lies wholly behind the cut. It is counted, and then has no
    // position, only while the file could still hold three frames.
    const bool thirdCounted = middleOfFrame1 >= 3 * kSmallestFrameBytes;
    EXPECT_EQ(reader.FrameCount(), thirdCounted ? 3u : 2u);
    EXPECT_FALSE(reader.RecordingTime(2, when));
    EXPECT_EQ(errorBoxes.numbers(), thirdCounted
                                        ? (std::vector<int>{kStringFrameRead, kStringFramePosition})
                                        : std::vector<int>{kStringFrameRead});
    // The reader stays usable for what is still there.
    EXPECT_TRUE(reader.ReadFrame(0).has_value());
}

INSTANTIATE_TEST_SUITE_P(Producers, CutClip,
                         testing::Values(CutCase{"FfmpegType2", AviProducer::FfmpegType2, false},
                                         CutCase{"DvgrabType1", AviProducer::DvgrabType1, true},
                                         CutCase{"DvgrabType2", AviProducer::DvgrabType2, true},
                                         CutCase{"DvgrabType2OpenDml",
                                                 AviProducer::DvgrabType2OpenDml, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
