// SPDX-License-Identifier: GPL-3.0-or-later
// Clips made at test time by the tools people really use, opened and read
// frame by frame.
#include "reader/dv_avi_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "platform/error_box.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/system_time_print.h"

namespace {

using fixtures::AviProducer;
using fixtures::DvClipRecipe;
using fixtures::DvScene;
using fixtures::DvSystem;

// Opens clips written by ffmpeg and dvgrab, in PAL and NTSC, and compares the reader's answers
// with what went into them. A table row is turned into a recipe, and SetUp fetches from it both
// the finished AVI and the raw DV stream of the same recipe. The tests then check the header
// facts, the frame bytes against the raw stream, and the recording times against the recipe. One
// error recorder spans a whole test, and each test ends by expecting it to be empty.
struct RealClipCase {
    AviProducer producer;
    DvSystem system;
    int dvType;
};

// Rows print as their name in test listings.
void PrintTo(const RealClipCase& c, std::ostream* os)
{
    *os << fixtures::ProducerName(c.producer) << (c.system == DvSystem::Pal ? " PAL" : " NTSC");
}

// Two scenes: the first crosses a minute boundary, the second starts years
// later and crosses New Year.
DvClipRecipe recipeFor(const RealClipCase& c)
{
    // Both scenes start at second 59 and run for 32 frames. That is longer than a second at 25 as
    // well as at 29.97 frames per second, so the clock rolls over inside each scene. Together they
    // give the 64 frames the tests count on.
    DvClipRecipe recipe;
    recipe.system = c.system;
    recipe.producer = c.producer;
    recipe.scenes = {DvScene{32, {2003, 8, 15, 14, 45, 59}},
                     DvScene{32, {2010, 12, 31, 23, 59, 59}}};
    return recipe;
}

// Differs from PrintTo because test names may not contain spaces: "Pal" is appended here where the
// listing shows " PAL".
std::string caseName(const testing::TestParamInfo<RealClipCase>& info)
{
    return std::string(fixtures::ProducerName(info.param.producer)) +
           (info.param.system == DvSystem::Pal ? "Pal" : "Ntsc");
}

class RealClip : public testing::TestWithParam<RealClipCase> {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a path and a
    // raw stream of the right size.
    void SetUp() override
    {
        recipe = recipeFor(GetParam());
        path = fixtures::CachedDvClip(recipe);
        ASSERT_FALSE(path.empty()) << "could not make " << recipe.Describe();
        raw = fixtures::ReadWholeFile(fixtures::CachedRawDv(recipe));
        // This size is what keeps rawFrame in range for frames 0 to 63. For PAL it is 64 * 144000
        // = 9216000 bytes.
        ASSERT_EQ(raw.size(), uint64_t{recipe.TotalFrames()} * frameBytes());
    }

    bool pal() const { return GetParam().system == DvSystem::Pal; }
    uint32_t frameBytes() const { return fixtures::DvFrameBytes(GetParam().system); }
    std::span<const uint8_t> rawFrame(uint32_t n) const
    {
        // A view into raw without a copy, valid as long as the fixture. The index has to be below
        // the recipe's frame count, as subspan does not check its range.
        return std::span<const uint8_t>(raw).subspan(size_t{n} * frameBytes(), frameBytes());
    }

    // The packs hold clock digits, which read back unchanged as local time
    // wherever that time exists; UTC has every one.
    fixtures::ScopedTimeZone utc{"UTC0"};
    // Constructed with the fixture, before SetUp, so it also records error boxes raised while the
    // clip is being opened.
    ErrorBoxRecorder errors;
    DvClipRecipe recipe;
    std::string path;
    std::vector<uint8_t> raw;
};

TEST_P(RealClip, OpensWithTheFactsOfTheClip)
{
    DvAviFile clip;
    ASSERT_TRUE(clip.Open(path));
    EXPECT_TRUE(clip.IsOpen());
    EXPECT_EQ(clip.DvType(), GetParam().dvType);
    EXPECT_EQ(clip.FrameCount(), 64u);
    EXPECT_EQ(clip.FrameWidth(), 720);
    EXPECT_EQ(clip.FrameHeight(), pal() ? 576 : 480);
    EXPECT_DOUBLE_EQ(clip.FrameRate(), pal() ? 25.0 : 30000.0 / 1001.0);
    EXPECT_EQ(clip.FrameBytes(), frameBytes());
    // 64 frames last 2.56 s at 25 and 2.135466 s at 29.97 frames per second.
    EXPECT_EQ(clip.DurationText(), pal() ? "00:00:02.560" : "00:00:02.135");
    EXPECT_EQ(clip.IsPal(), pal() ? 1 : 0);
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

TEST_P(RealClip, EveryFrameReadsAsTheRawStreamHoldsIt)
{
    DvAviFile clip;
    ASSERT_TRUE(clip.Open(path));
    std::array<uint8_t, kFrameHeadBytes> head{};
    for (uint32_t n = 0; n < clip.FrameCount(); ++n) {
        SCOPED_TRACE(n);
        // The head is asked for before the whole frame. From the second pass on the buffer still
        // holds frame n - 1, so the head can't be answered from there.
        ASSERT_TRUE(clip.ReadFrameHead(n, head));
        EXPECT_TRUE(std::equal(head.begin(), head.end(), rawFrame(n).begin()));
        const auto frame = clip.ReadFrame(n);
        ASSERT_TRUE(frame);
        // Given both end iterators, std::equal compares lengths too, so a frame cut short would
        // not pass.
        EXPECT_TRUE(
            std::equal(frame->begin(), frame->end(), rawFrame(n).begin(), rawFrame(n).end()));
    }
    // The first number past the end is refused without an error box, as the empty list below
    // confirms.
    EXPECT_FALSE(clip.ReadFrame(clip.FrameCount()));
    EXPECT_FALSE(clip.ReadFrameHead(clip.FrameCount(), head));
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

TEST_P(RealClip, EveryFrameHasTheTimeItWasRecordedAt)
{
    DvAviFile clip;
    ASSERT_TRUE(clip.Open(path));
    for (uint32_t n = 0; n < clip.FrameCount(); ++n) {
        SYSTEMTIME when;
        ASSERT_TRUE(clip.RecordingTime(n, when)) << "frame " << n;
        // From frame 32 on the expected time belongs to the second scene, so the reader has to
        // follow a jump of years between neighbouring frames.
        EXPECT_EQ(when, recipe.RecordingTimeOf(n)) << "frame " << n;
    }
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

// Four producers, once per system. The last value is the DV type the reader has to report, which
// is 1 only for DvgrabType1.
INSTANTIATE_TEST_SUITE_P(
    Producers, RealClip,
    testing::Values(RealClipCase{AviProducer::FfmpegType2, DvSystem::Pal, 2},
                    RealClipCase{AviProducer::DvgrabType1, DvSystem::Pal, 1},
                    RealClipCase{AviProducer::DvgrabType2, DvSystem::Pal, 2},
                    RealClipCase{AviProducer::DvgrabType2OpenDml, DvSystem::Pal, 2},
                    RealClipCase{AviProducer::FfmpegType2, DvSystem::Ntsc, 2},
                    RealClipCase{AviProducer::DvgrabType1, DvSystem::Ntsc, 1},
                    RealClipCase{AviProducer::DvgrabType2, DvSystem::Ntsc, 2},
                    RealClipCase{AviProducer::DvgrabType2OpenDml, DvSystem::Ntsc, 2}),
    caseName);

}  // namespace
