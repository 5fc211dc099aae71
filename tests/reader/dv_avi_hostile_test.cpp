// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile files: every answer is an error box and false, never a
// read outside a buffer, a huge allocation or a hang. Run under the asan
// preset these tests also prove the absence of out-of-bounds reads.
#include "reader/dv_avi_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <functional>

#include "res/string_table.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/avi_payloads.h"
#include "tests/fixtures/crafted_clip.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/reader/open_recorded.h"

namespace {

using fixtures::AviBuilder;
using fixtures::CraftDvClip;
using fixtures::CraftedClip;
using fixtures::CraftedClipOptions;
using fixtures::CraftedIndex;
using fixtures::StoreLe32;
using fixtures::StoreLe64;

const std::vector<int> kReaderErrors{103, 104, 105, 106, 107, 108, 109, 111};

// A clip whose header list holds what `children` writes, then one PAL frame
// in "movi" and its idx1 entry. The header block ends 4 bytes past the list,
// inside the "LIST" tag of "movi", so a header cut short at its end is
// followed by more file, which a read past the block would quietly take.
std::vector<uint8_t> clipWithHeaders(const std::function<void(AviBuilder&)>& children)
{
    AviBuilder b;
    b.BeginList("RIFF", "AVI ").BeginList("LIST", "hdrl");
    children(b);
    b.EndList();
    b.BeginList("LIST", "movi");
    b.Chunk("00dc", fixtures::DvFrame(fixtures::DvSystem::Pal, {}));
    b.EndList();
    b.Chunk("idx1", fixtures::Idx1Entry("00dc", 0x10, 4, 144000));
    b.EndList();
    return b.Take();
}

void mainHeader(AviBuilder& b)
{
    b.Chunk("avih", fixtures::MainHeader({40000, 1, 1, 720, 576}));
}

void videoStreamList(AviBuilder& b, const std::function<void(AviBuilder&)>& more)
{
    b.BeginList("LIST", "strl");
    b.Chunk("strh", fixtures::StreamHeader({"vids", "dvsd", 1, 25, 1}));
    more(b);
    b.EndList();
}

void format(AviBuilder& b)
{
    b.Chunk("strf", fixtures::BitmapInfoHeader("dvsd"));
}

struct HeaderCase {
    const char* name;
    std::function<void(AviBuilder&)> children;
    bool opens;
    std::vector<int> errors;
};

// Rows print as their name in test listings.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class CutHeader : public testing::TestWithParam<HeaderCase> {
protected:
    fixtures::TempDir folder;
};

TEST_P(CutHeader, FailsWithTheErrorOfItsStep)
{
    DvAviFile reader;
    const OpenOutcome outcome =
        OpenBytes(reader, folder.file("clip.avi"), clipWithHeaders(GetParam().children));
    EXPECT_EQ(outcome.opened, GetParam().opens);
    EXPECT_EQ(outcome.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutHeader,
    testing::Values(HeaderCase{"Complete",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   videoStreamList(b, format);
                               },
                               true,
                               {}},
                    HeaderCase{"MainHeaderAtTheEnd",
                               [](AviBuilder& b) { b.Tag("avih").Le32(56).Zeros(20); },
                               false,
                               {kStringAviHeader}},
                    HeaderCase{"StreamHeaderAtTheEnd",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   b.Tag("strh").Le32(56).Tag("vids").Tag("dvsd").Zeros(20);
                               },
                               false,
                               {kStringStreamHeader}},
                    HeaderCase{"StreamTypeCutOff",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   b.Tag("strh").Le16(56);
                               },
                               false,
                               {kStringStreamHeader}},
                    HeaderCase{"FormatAtTheEnd",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   videoStreamList(
                                       b, [](AviBuilder& s) { s.Tag("strf").Le32(40).Zeros(12); });
                               },
                               false,
                               {kStringStreamHeader}},
                    HeaderCase{"StreamHeaderSizeBeyondTheBlock",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   b.BeginList("LIST", "strl");
                                   b.Tag("strh")
                                       .Le32(0xFFFFFFF0)
                                       .Bytes(fixtures::StreamHeader({"vids", "dvsd", 1, 25, 1}));
                                   format(b);
                                   b.EndList();
                               },
                               false,
                               {kStringStreamHeader}},
                    HeaderCase{"SuperIndexAtTheEnd",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   videoStreamList(b, [](AviBuilder& s) {
                                       format(s);
                                       s.Tag("indx").Le32(1000).Zeros(24);
                                   });
                               },
                               false,
                               {kStringIndex}},
                    // "dmlh" whose count would lie past the block: no OpenDML count.
                    HeaderCase{"OpenDmlHeaderAtTheEnd",
                               [](AviBuilder& b) {
                                   mainHeader(b);
                                   videoStreamList(b, format);
                                   b.Tag("LIST").Le32(8).Tag("odml").Tag("dmlh");
                               },
                               true,
                               {}},
                    // No room for the stream list's header in front of "strh".
                    HeaderCase{
                        "StreamHeaderFirstInTheBlock",
                        [](AviBuilder& b) {
                            b.Chunk("strh", fixtures::StreamHeader({"vids", "dvsd", 1, 25, 1}));
                            format(b);
                            mainHeader(b);
                        },
                        true,
                        {}}),
    [](const auto& info) { return std::string(info.param.name); });

CraftedClipOptions openDml(uint32_t frames = 2)
{
    CraftedClipOptions o;
    o.index = CraftedIndex::OpenDml;
    o.frames = frames;
    return o;
}

struct SpoiledCase {
    const char* name;
    CraftedClipOptions options;
    std::function<void(CraftedClip&)> spoil;
    bool opens;
    std::vector<int> openErrors;
    uint32_t frame;                 // then looked up
    std::vector<int> lookupErrors;  // and no position
};

// Rows print as their name in test listings.
void PrintTo(const SpoiledCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpoiledIndexFile : public testing::Test {
protected:
    fixtures::TempDir folder;
    const std::string path = folder.file("clip.avi");
};

class SpoiledIndex : public SpoiledIndexFile, public testing::WithParamInterface<SpoiledCase> {};

TEST_P(SpoiledIndex, AnswersTheIndexError)
{
    const SpoiledCase& c = GetParam();
    CraftedClip clip = CraftDvClip(c.options);
    c.spoil(clip);
    DvAviFile reader;
    const OpenOutcome outcome = OpenBytes(reader, path, clip.bytes);
    EXPECT_EQ(outcome.opened, c.opens);
    EXPECT_EQ(outcome.errors, c.openErrors);
    if (outcome.opened) {
        ErrorBoxRecorder errors;
        EXPECT_EQ(reader.FramePosition(c.frame), std::nullopt);
        EXPECT_EQ(errors.numbers(), c.lookupErrors);
    }
}

void superIndexInUse(CraftedClip& c, uint32_t count)
{
    StoreLe32(c.bytes, c.indx + 8 + fixtures::kIndexEntriesInUse, count);
}

void standardIndexInUse(CraftedClip& c, uint32_t count)
{
    StoreLe32(c.bytes, c.ix00 + 8 + fixtures::kIndexEntriesInUse, count);
}

void superIndexDuration(CraftedClip& c, uint32_t frames)
{
    StoreLe32(c.bytes, c.indx + 8 + fixtures::kSuperIndexFirstEntry + 12, frames);
}

// A JUNK chunk of the given size put in front of "movi", where the walk meets it.
void junkBeforeMovi(CraftedClip& c, uint32_t size)
{
    std::vector<uint8_t> junk{'J', 'U', 'N', 'K', 0, 0, 0, 0, 0, 0, 0, 0};
    StoreLe32(junk, 4, size);
    c.bytes.insert(c.bytes.begin() + static_cast<std::ptrdiff_t>(c.movi), junk.begin(), junk.end());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpoiledIndex,
    testing::Values(SpoiledCase{"SuperIndexClaimsMoreEntriesThanItHolds",
                                openDml(),
                                [](CraftedClip& c) { superIndexInUse(c, 5); },
                                false,
                                {kStringIndex},
                                0,
                                {}},
                    SpoiledCase{"SuperIndexClaimsAllEntries",
                                openDml(),
                                [](CraftedClip& c) { superIndexInUse(c, 0xFFFFFFFF); },
                                false,
                                {kStringIndex},
                                0,
                                {}},
                    SpoiledCase{"FrameBeyondTheSuperIndexEntriesInUse",
                                openDml(),
                                [](CraftedClip& c) { superIndexDuration(c, 1); },
                                true,
                                {},
                                1,
                                {}},
                    SpoiledCase{"FrameBeyondTheStandardIndexEntriesInUse",
                                openDml(),
                                [](CraftedClip& c) { standardIndexInUse(c, 1); },
                                true,
                                {},
                                1,
                                {kStringIndex}},
                    // The chunk holds two entries; the headers claim two billion
                    // frames, and the file has room for a third frame, which is
                    // counted and looked up.
                    SpoiledCase{"StandardIndexClaimsMoreEntriesThanItsChunkHolds",
                                openDml(),
                                [](CraftedClip& c) {
                                    standardIndexInUse(c, 0x7FFFFFFF);
                                    superIndexDuration(c, 0x7FFFFFFF);
                                    StoreLe32(c.bytes, c.odml + 20,
                                              0x7FFFFFFF);  // dwTotalFrames of dmlh
                                    c.bytes.resize(c.bytes.size() + 144000);
                                },
                                true,
                                {},
                                2,
                                {kStringIndex}},
                    SpoiledCase{"StandardIndexShorterThanItsHeader",
                                openDml(),
                                [](CraftedClip& c) { StoreLe32(c.bytes, c.ix00 + 4, 8); },
                                true,
                                {kStringIndex, kStringFramePosition},
                                1,
                                {kStringIndex}},
                    // A base offset near 2^64 whose sum with dwOffset would wrap to a
                    // small, plausible position.
                    SpoiledCase{"BaseOffsetThatWraps",
                                openDml(),
                                [](CraftedClip& c) {
                                    StoreLe64(c.bytes,
                                              c.ix00 + 8 + fixtures::kStandardIndexBaseOffset,
                                              ~uint64_t{0} - 0x1F);
                                },
                                true,
                                {kStringIndex, kStringFramePosition},
                                1,
                                {kStringIndex}},
                    // dwTotalFrames asks for four billion entries; idx1 holds two.
                    SpoiledCase{"MainHeaderCountsFourBillionFrames",
                                {},
                                [](CraftedClip& c) {
                                    StoreLe32(c.bytes, c.avih + 8 + fixtures::kAvihTotalFrames,
                                              0xFFFFFFFF);
                                },
                                false,
                                {kStringIndex},
                                0,
                                {}},
                    SpoiledCase{"Idx1LongerThanTheFile",
                                {},
                                [](CraftedClip& c) { StoreLe32(c.bytes, c.idx1 + 4, 0xFFFFFFF0); },
                                true,
                                {},
                                2,
                                {}},
                    SpoiledCase{"Idx1EntriesCutShortByTheFile",
                                {},
                                [](CraftedClip& c) {
                                    StoreLe32(c.bytes, c.idx1 + 4, 0xFFFFFFF0);
                                    c.bytes.resize(c.idx1 + 8 + 24);  // one and a half entries
                                },
                                false,
                                {kStringIndex},
                                0,
                                {}},
                    // With 32-bit arithmetic these sizes step the walk back onto the
                    // same chunk, or before it.
                    SpoiledCase{"WalkSizeWrapsToTheSameChunk",
                                {},
                                [](CraftedClip& c) { junkBeforeMovi(c, 0xFFFFFFF8); },
                                false,
                                {kStringIndex},
                                0,
                                {}},
                    SpoiledCase{"WalkSizeWrapsBackwards",
                                {},
                                [](CraftedClip& c) { junkBeforeMovi(c, 0xFFFFFFF0); },
                                false,
                                {kStringIndex},
                                0,
                                {}},
                    SpoiledCase{"WalkSizeLargest",
                                {},
                                [](CraftedClip& c) { junkBeforeMovi(c, 0xFFFFFFFF); },
                                false,
                                {kStringIndex},
                                0,
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An idx1 offset whose position needs more than 32 bits lies past the end of
// the file instead of wrapping onto other data.
TEST_F(SpoiledIndexFile, Idx1OffsetBeyondFourGigabytesDoesNotWrap)
{
    CraftedClip clip = CraftDvClip();
    StoreLe32(clip.bytes, clip.idx1 + 8 + 16 + 8, 0xFFFFFFF0);
    DvAviFile reader;
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    EXPECT_EQ(reader.FramePosition(1), 0xFFFFFFF0u + clip.movi + 16);
    ErrorBoxRecorder errors;
    std::array<uint8_t, kFrameHeadBytes> head;
    EXPECT_FALSE(reader.ReadFrameHead(1, head));
    EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFramePosition});
}

// The top level is read a window at a time: a long run of empty chunks in
// front of "movi" is walked through many windows, and chunk heads that
// straddle two windows (an odd-sized chunk comes first) are read whole.
TEST_F(SpoiledIndexFile, LongRunOfEmptyChunksBeforeMoviIsWalked)
{
    CraftedClip clip = CraftDvClip();
    std::vector<uint8_t> run{'J', 'U', 'N', 'K', 5, 0, 0, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 200000; ++i) {
        run.insert(run.end(), {'J', 'U', 'N', 'K', 0, 0, 0, 0});
    }
    clip.bytes.insert(clip.bytes.begin() + static_cast<std::ptrdiff_t>(clip.movi), run.begin(),
                      run.end());
    StoreLe32(clip.bytes, 4, static_cast<uint32_t>(clip.bytes.size() - 8));
    DvAviFile reader;
    const OpenOutcome outcome = OpenBytes(reader, path, clip.bytes);
    ASSERT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.errors, std::vector<int>{});
    ASSERT_EQ(reader.FrameCount(), 2u);
    for (uint32_t n = 0; n < 2; ++n) {
        EXPECT_EQ(reader.FramePosition(n), clip.frameData[n] + run.size()) << "frame " << n;
    }
}

bool isReaderError(int number)
{
    return std::find(kReaderErrors.begin(), kReaderErrors.end(), number) != kReaderErrors.end();
}

// Opens the file and, when that works, reads the first frames every way the
// program does; answers whether the outcome was clean.
testing::AssertionResult opensOrFailsCleanly(const std::string& path, int& openCount)
{
    ErrorBoxRecorder recorder;
    DvAviFile reader;
    const bool opened = reader.Open(path);
    openCount += opened;
    if (opened != reader.IsOpen()) {
        return testing::AssertionFailure() << "Open answered " << opened << ", IsOpen differs";
    }
    if (!opened && recorder.numbers().empty()) {
        return testing::AssertionFailure() << "failed without an error box";
    }
    // RecordingTime reads the frame head, ReadFrame the whole frame; both
    // look the frame up first.
    for (uint32_t n = 0; opened && n < std::min(reader.FrameCount(), 2u); ++n) {
        SYSTEMTIME when;
        reader.RecordingTime(n, when);
        reader.ReadFrame(n);
    }
    for (int number : recorder.numbers()) {
        if (!isReaderError(number)) {
            return testing::AssertionFailure() << "error box " << number;
        }
    }
    return testing::AssertionSuccess();
}

// Cuts the file back one byte at a time, from its first 64 KiB down to
// nothing, opening it at every length; one file, shortened in place. Answers
// at how many lengths it opened.
int sweepTruncations(std::vector<uint8_t> bytes, const std::string& path)
{
    bytes.resize(std::min<size_t>(bytes.size(), 64 * 1024));
    if (!fixtures::WriteFile(path, bytes)) {
        ADD_FAILURE() << "cannot write " << path;
        return 0;
    }
    int opened = 0;
    for (size_t length = bytes.size() + 1; length-- > 0;) {
        if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) {
            ADD_FAILURE() << "cannot cut " << path;
            return opened;
        }
        const auto clean = opensOrFailsCleanly(path, opened);
        if (!clean) {
            ADD_FAILURE() << clean.message() << " when cut to " << length << " bytes";
            return opened;
        }
    }
    return opened;
}

class Truncated : public testing::Test {
protected:
    // A fixed zone spares the C library a look at /etc/localtime per decode.
    fixtures::ScopedTimeZone utc{"UTC0"};
    fixtures::TempDir folder;
    const std::string path = folder.file("cut.avi");
};

TEST_F(Truncated, CraftedOpenDmlClip)
{
    CraftedClipOptions o = openDml();
    o.audioStreamFirst = true;
    o.audioChunks = true;
    // From the first frame's head on, every length opens.
    EXPECT_GT(sweepTruncations(CraftDvClip(o).bytes, path), 60000);
}

TEST_F(Truncated, CraftedTypeOneIdx1Clip)
{
    CraftedClipOptions o;
    o.dvType = 1;
    // idx1 lies at the end: no cut leaves a clip that opens.
    EXPECT_EQ(sweepTruncations(CraftDvClip(o).bytes, path), 0);
}

class TruncatedRealClip : public Truncated,
                          public testing::WithParamInterface<fixtures::AviProducer> {};

TEST_P(TruncatedRealClip, OpensOrFailsCleanly)
{
    fixtures::DvClipRecipe recipe;
    recipe.producer = GetParam();
    recipe.scenes = {fixtures::DvScene{2, {}}};
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    sweepTruncations(fixtures::ReadWholeFile(clip), path);
}

INSTANTIATE_TEST_SUITE_P(Producers, TruncatedRealClip,
                         testing::Values(fixtures::AviProducer::FfmpegType2,
                                         fixtures::AviProducer::DvgrabType1,
                                         fixtures::AviProducer::DvgrabType2,
                                         fixtures::AviProducer::DvgrabType2OpenDml),
                         [](const auto& info) { return fixtures::ProducerName(info.param); });

// Every byte of the headers and the index set in turn to values that break
// sizes and counts: the clip opens or fails cleanly each time. The file is
// written once and patched in place.
TEST_F(Truncated, EveryHeaderByteSpoiled)
{
    CraftedClipOptions o = openDml(3);
    o.audioStreamFirst = true;
    const CraftedClip clip = CraftDvClip(o);
    ASSERT_TRUE(clip.WriteTo(path));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int opened = 0;
    for (size_t at = 0; at < clip.frameData[0]; ++at) {
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0x80},
                              uint8_t{0xFF}, clip.bytes[at]}) {
            ASSERT_EQ(::pwrite(fd, &value, 1, static_cast<off_t>(at)), 1);
            const auto clean = opensOrFailsCleanly(path, opened);
            ASSERT_TRUE(clean) << "byte " << at << " set to " << int(value);
        }
    }
    ::close(fd);
    EXPECT_GT(opened, 0);
}

}  // namespace
