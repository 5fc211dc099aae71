// Each error the reader shows, reached with a small crafted file.
#include "reader/dv_avi_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <functional>

#include "res/string_table.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/avi_payloads.h"
#include "tests/fixtures/crafted_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/reader/open_recorded.h"

namespace {

using fixtures::CraftDvClip;
using fixtures::CraftedClip;
using fixtures::CraftedClipOptions;
using fixtures::CraftedIndex;
using fixtures::StoreLe32;
using fixtures::StoreLe64;
using fixtures::StoreTag;

CraftedClipOptions typeOne()
{
    CraftedClipOptions options;
    options.dvType = 1;
    return options;
}

CraftedClipOptions openDml()
{
    CraftedClipOptions options;
    options.index = CraftedIndex::OpenDml;
    return options;
}

// A chunk put between two others; the lists around it grow to hold it.
void insertJunkAt(CraftedClip& clip, size_t at)
{
    const std::vector<uint8_t> junk{'J', 'U', 'N', 'K', 4, 0, 0, 0, 0, 0, 0, 0};
    clip.bytes.insert(clip.bytes.begin() + static_cast<std::ptrdiff_t>(at), junk.begin(),
                      junk.end());
    StoreLe32(clip.bytes, 4, static_cast<uint32_t>(clip.bytes.size() - 8));
}

struct ErrorCase {
    const char* name;
    CraftedClipOptions options;
    std::function<void(CraftedClip&)> spoil;
    bool opens;
    std::vector<int> errors;
};

// Rows print as their name in test listings.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderError : public testing::TestWithParam<ErrorCase> {
protected:
    fixtures::TempDir folder;
};

TEST_P(ReaderError, ShowsItsNumber)
{
    CraftedClip clip = CraftDvClip(GetParam().options);
    GetParam().spoil(clip);
    DvAviFile reader;
    const OpenOutcome outcome = OpenBytes(reader, folder.file("clip.avi"), clip.bytes);
    EXPECT_EQ(outcome.opened, GetParam().opens);
    EXPECT_EQ(outcome.errors, GetParam().errors);
    EXPECT_EQ(reader.IsOpen(), GetParam().opens);
    if (!outcome.opened) {
        EXPECT_EQ(reader.FrameCount(), 0u);
        EXPECT_EQ(reader.DvType(), 0);
        EXPECT_EQ(reader.FrameWidth(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderError,
    testing::Values(
        ErrorCase{"RiffTagMissing",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, 0, "RIFX"); },
                  false,
                  {kStringNotRiffAvi}},
        ErrorCase{"AvixInsteadOfAvi",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, 8, "AVIX"); },
                  false,
                  {kStringNotRiffAvi}},
        ErrorCase{"ShorterThanTheRiffHead",
                  {},
                  [](CraftedClip& c) { c.bytes.resize(11); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"JunkBeforeTheHeaderList",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.hdrl, "JUNK"); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"HeaderListOfAnotherType",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.hdrl + 8, "hdrL"); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"HeaderListLongerThanTheFile",
                  {},
                  [](CraftedClip& c) { StoreLe32(c.bytes, c.hdrl + 4, 0x7FFFFFFF); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"NoMainHeader",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.avih, "avIh"); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"NoVideoStream",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.strh + 8, "txts"); },
                  false,
                  {kStringStreamHeader}},
        ErrorCase{"NoStreamHeader",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.strh, "strH"); },
                  false,
                  {kStringStreamHeader}},
        ErrorCase{"NoFormatBehindTheStreamHeader",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.strf, "JUNK"); },
                  false,
                  {kStringStreamHeader}},
        ErrorCase{"CompressionInCapitals",
                  {},
                  [](CraftedClip& c) {
                      StoreTag(c.bytes, c.strf + 8 + fixtures::kStrfCompression, "DVSD");
                  },
                  false,
                  {kStringNotDv}},
        // An "iavs" stream of another codec needs a "strf" that names DV.
        ErrorCase{"InterleavedStreamOfAnotherCodec",
                  {},
                  [](CraftedClip& c) {
                      StoreTag(c.bytes, c.strh + 8 + fixtures::kStrhType, "iavs");
                      StoreTag(c.bytes, c.strh + 8 + fixtures::kStrhHandler, "mjpg");
                      StoreTag(c.bytes, c.strf + 8 + fixtures::kStrfCompression, "MJPG");
                  },
                  false,
                  {kStringNotDv}},
        // A type 1 "strf" holds 32 bytes of DVINFO, fewer than the 40 of a
        // bitmap header, and nothing follows it in the header block.
        ErrorCase{
            "InterleavedStreamOfAnotherCodecWithShortFormat",
            typeOne(),
            [](CraftedClip& c) { StoreTag(c.bytes, c.strh + 8 + fixtures::kStrhHandler, "mjpg"); },
            false,
            {kStringStreamHeader}},
        ErrorCase{"MoviListRunsOffTheEnd",
                  {},
                  [](CraftedClip& c) { StoreLe32(c.bytes, c.movi + 4, 0x7FFFFFF0); },
                  false,
                  {kStringIndex}},
        ErrorCase{"NoMoviList",
                  {},
                  [](CraftedClip& c) { StoreTag(c.bytes, c.movi + 8, "movI"); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"JunkBetweenMoviAndIdx1",
                  {},
                  [](CraftedClip& c) { insertJunkAt(c, c.idx1); },
                  false,
                  {kStringIndex}},
        ErrorCase{
            "NoIdx1", {}, [](CraftedClip& c) { c.bytes.resize(c.idx1); }, false, {kStringIndex}},
        ErrorCase{
            "Idx1HoldsFewerFramesThanTheMainHeaderCounts",
            {},
            [](CraftedClip& c) { StoreLe32(c.bytes, c.avih + 8 + fixtures::kAvihTotalFrames, 3); },
            false,
            {kStringIndex}},
        ErrorCase{"SuperIndexShorterThanItsHeader",
                  openDml(),
                  [](CraftedClip& c) { StoreLe32(c.bytes, c.indx + 4, 20); },
                  false,
                  {kStringIndex}},
        // Open succeeds, but frame 0's head, read to learn PAL or NTSC, has
        // no position: the lookup shows its error, the head read its own.
        ErrorCase{"StandardIndexOfIndexes",
                  openDml(),
                  [](CraftedClip& c) { c.bytes[c.ix00 + 8 + fixtures::kIndexType] = 0; },
                  true,
                  {kStringIndex, kStringFramePosition}},
        ErrorCase{"StandardIndexBeyondTheFile",
                  openDml(),
                  [](CraftedClip& c) {
                      StoreLe64(c.bytes, c.indx + 8 + fixtures::kSuperIndexFirstEntry,
                                uint64_t{1} << 40);
                  },
                  true,
                  {kStringIndex, kStringFramePosition}},
        ErrorCase{
            "FrameZeroWithoutPosition",
            {},
            [](CraftedClip& c) { StoreLe32(c.bytes, c.avih + 8 + fixtures::kAvihTotalFrames, 0); },
            true,
            {kStringFramePosition}},
        ErrorCase{"FrameZeroAtTheEndOfTheFile",
                  openDml(),
                  [](CraftedClip& c) { c.bytes.resize(c.frameData[0] + 12000); },
                  true,
                  {kStringFramePosition}}),
    [](const auto& info) { return std::string(info.param.name); });

class ReaderFrameError : public testing::Test {
protected:
    fixtures::TempDir folder;
    const std::string path = folder.file("clip.avi");
};

TEST_F(ReaderFrameError, FrameCutShortFailsToReadButLeavesTheClipUsable)
{
    CraftedClip clip = CraftDvClip(openDml());
    clip.bytes.resize(clip.frameData[1] + 20000);
    DvAviFile reader;
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    ErrorBoxRecorder errors;
    EXPECT_FALSE(reader.ReadFrame(1));
    EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFrameRead});
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_TRUE(reader.ReadFrame(0));
    std::array<uint8_t, kFrameHeadBytes> head{};
    EXPECT_TRUE(reader.ReadFrameHead(1, head));
}

TEST_F(ReaderFrameError, HeadEndingAtTheEndOfTheFileHasNoPosition)
{
    CraftedClip clip = CraftDvClip(openDml());
    std::array<uint8_t, kFrameHeadBytes> head{};
    DvAviFile reader;
    // The head must end before the last byte of the file.
    clip.bytes.resize(clip.frameData[1] + 12000);
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    {
        ErrorBoxRecorder errors;
        EXPECT_FALSE(reader.ReadFrameHead(1, head));
        EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFramePosition});
    }
    clip.bytes.resize(clip.frameData[1] + 12001);
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    EXPECT_TRUE(reader.ReadFrameHead(1, head));
}

// A header block larger than any real one is refused like a failed
// allocation; the file is sparse, so it costs no disk.
TEST_F(ReaderFrameError, HugeHeaderBlockIsInsufficientMemory)
{
    CraftedClip clip = CraftDvClip();
    StoreLe32(clip.bytes, clip.hdrl + 4, 80u << 20);
    ASSERT_TRUE(fixtures::WriteFile(path, clip.bytes));
    ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);
    DvAviFile reader;
    const OpenOutcome outcome = OpenRecorded(reader, path);
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.errors, std::vector<int>{kStringNoMemory});
}

TEST_F(ReaderFrameError, HugeStandardIndexIsInsufficientMemory)
{
    CraftedClip clip = CraftDvClip(openDml());
    StoreLe32(clip.bytes, clip.ix00 + 4, 80u << 20);
    ASSERT_TRUE(fixtures::WriteFile(path, clip.bytes));
    ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);
    DvAviFile reader;
    const OpenOutcome outcome = OpenRecorded(reader, path);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.errors, (std::vector<int>{kStringNoMemory, kStringFramePosition}));
}

TEST_F(ReaderFrameError, MissingFileAndEmptyPathFailWithoutMessage)
{
    DvAviFile reader;
    EXPECT_EQ(OpenRecorded(reader, "").errors, std::vector<int>{});
    const OpenOutcome missing = OpenRecorded(reader, folder.file("missing.avi"));
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.errors, std::vector<int>{});
    const OpenOutcome directory = OpenRecorded(reader, folder.path());
    EXPECT_FALSE(directory.opened);
    EXPECT_EQ(directory.errors, std::vector<int>{});
}

}  // namespace

// A clip cut off after its first frames: every later frame fails. The window's
// reader reports each failure; a reader set to report each kind once (the scan
// job's) shows one box per kind from one opening to the next.
TEST_F(ReaderFrameError, ErrorRepeatDecidesHowOftenTheSameErrorIsShown)
{
    CraftedClipOptions options = openDml();
    options.frames = 6;
    CraftedClip clip = CraftDvClip(options);
    clip.bytes.resize(clip.frameData[2] + 6000);
    std::array<uint8_t, kFrameHeadBytes> head{};
    const auto readAllHeads = [&](DvAviFile& reader) {
        ErrorBoxRecorder errors;
        for (uint32_t n = 0; n < reader.FrameCount(); ++n) {
            reader.ReadFrameHead(n, head);
        }
        return errors.numbers();
    };
    const std::vector<int> fourPositionErrors(4, kStringFramePosition);

    DvAviFile everyError;
    ASSERT_TRUE(OpenBytes(everyError, path, clip.bytes).opened);
    EXPECT_EQ(readAllHeads(everyError), fourPositionErrors);

    DvAviFile oncePerKind;
    oncePerKind.SetErrorRepeat(DvAviFile::ErrorRepeat::OncePerKind);
    ASSERT_TRUE(OpenBytes(oncePerKind, path, clip.bytes).opened);
    EXPECT_EQ(readAllHeads(oncePerKind), std::vector<int>{kStringFramePosition});
    EXPECT_EQ(readAllHeads(oncePerKind), std::vector<int>{}) << "shown already since the opening";
    ASSERT_TRUE(oncePerKind.Open(path));
    EXPECT_EQ(readAllHeads(oncePerKind), std::vector<int>{kStringFramePosition})
        << "a new opening shows it again";
}
