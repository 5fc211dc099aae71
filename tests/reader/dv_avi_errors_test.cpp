// SPDX-License-Identifier: GPL-3.0-or-later
// Each error the reader shows, reached with a small crafted file.
#include "reader/dv_avi_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <thread>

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

void frameRate(CraftedClip& clip, uint32_t rate, uint32_t scale)
{
    StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhRate, rate);
    StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhScale, scale);
}

void frameSize(CraftedClip& clip, uint32_t width, uint32_t height)
{
    StoreLe32(clip.bytes, clip.avih + 8 + fixtures::kAvihWidth, width);
    StoreLe32(clip.bytes, clip.avih + 8 + fixtures::kAvihHeight, height);
}

// A chunk of 4 bytes with this id, put in front of "movi", where the walk of
// the top level meets it. The frames move on with "movi", whose idx1 offsets
// count from it.
void chunkBeforeMovi(CraftedClip& clip, std::string_view id)
{
    std::vector<uint8_t> chunk(id.begin(), id.end());
    chunk.insert(chunk.end(), {4, 0, 0, 0, 0, 0, 0, 0});
    clip.bytes.insert(clip.bytes.begin() + static_cast<std::ptrdiff_t>(clip.movi), chunk.begin(),
                      chunk.end());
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
        // The standard index puts frame 0 where its head ends with the file.
        ErrorCase{"FrameZeroAtTheEndOfTheFile",
                  openDml(),
                  [](CraftedClip& c) {
                      StoreLe32(c.bytes, c.ix00 + 8 + fixtures::kStandardIndexFirstEntry,
                                static_cast<uint32_t>(c.bytes.size() - 12000 - c.movi));
                  },
                  true,
                  {kStringFramePosition}},
        // No frame fits in what is left, whatever the headers count.
        ErrorCase{"FileShorterThanItsFirstFrame",
                  openDml(),
                  [](CraftedClip& c) { c.bytes.resize(c.frameData[0] + 12000); },
                  true,
                  {}},
        // Frame sizes no subpicture can have: a width that would turn
        // negative as an int, one beyond the canvas, a height that leaves
        // no picture area in the script header.
        ErrorCase{"WidthAboveIntMax",
                  {},
                  [](CraftedClip& c) { frameSize(c, 0x80000000u, 576); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"HeightAboveIntMax",
                  {},
                  [](CraftedClip& c) { frameSize(c, 720, 0x80000000u); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"WidthOf5000",
                  {},
                  [](CraftedClip& c) { frameSize(c, 5000, 576); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"WidthJustBeyondTheCanvas",
                  {},
                  [](CraftedClip& c) { frameSize(c, 4097, 576); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"HeightOf5000",
                  {},
                  [](CraftedClip& c) { frameSize(c, 720, 5000); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"HeightOfTwo",
                  {},
                  [](CraftedClip& c) { frameSize(c, 720, 2); },
                  false,
                  {kStringAviHeader}},
        // A stored 0 stands for 720 wide; the height is judged on its own.
        ErrorCase{"ZeroWidthWithHeightOfTwo",
                  {},
                  [](CraftedClip& c) { frameSize(c, 0, 2); },
                  false,
                  {kStringAviHeader}},
        // Frame rates no clip has: every cue would lie at 00:00:00,000, or
        // all of them within the first second.
        ErrorCase{"RateOfZero",
                  {},
                  [](CraftedClip& c) { frameRate(c, 0, 1); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"ScaleOfZero",
                  {},
                  [](CraftedClip& c) { frameRate(c, 25, 0); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"RateOfAllOnes",
                  {},
                  [](CraftedClip& c) { frameRate(c, 0xFFFFFFFF, 1); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"RateJustAboveAThousand",
                  {},
                  [](CraftedClip& c) { frameRate(c, 1001, 1); },
                  false,
                  {kStringAviHeader}},
        // The bounds that still open: a thousand frames per second, and a
        // frame every four billion seconds.
        ErrorCase{"RateOfAThousand", {}, [](CraftedClip& c) { frameRate(c, 1000, 1); }, true, {}},
        ErrorCase{"SlowestRate", {}, [](CraftedClip& c) { frameRate(c, 1, 0xFFFFFFFF); }, true, {}},
        // Top-level ids on the way to "movi" that are no chunk ids, with
        // sizes that would step the walk on to "movi".
        ErrorCase{"ZeroChunkIdBeforeMovi",
                  {},
                  [](CraftedClip& c) { chunkBeforeMovi(c, std::string_view("\0\0\0\0", 4)); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"ControlCharacterInChunkIdBeforeMovi",
                  {},
                  [](CraftedClip& c) { chunkBeforeMovi(c, "JU\tK"); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"ByteAboveAsciiInChunkIdBeforeMovi",
                  {},
                  [](CraftedClip& c) { chunkBeforeMovi(c, "JUN\x80"); },
                  false,
                  {kStringAviHeader}},
        ErrorCase{"DeleteCharacterInChunkIdBeforeMovi",
                  {},
                  [](CraftedClip& c) { chunkBeforeMovi(c, "\x7FUNK"); },
                  false,
                  {kStringAviHeader}},
        // The printable ids around them: a space and a tilde are fine.
        ErrorCase{"PrintableChunkIdBeforeMovi",
                  {},
                  [](CraftedClip& c) { chunkBeforeMovi(c, " ~AZ"); },
                  true,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ReaderFrameError : public testing::Test {
protected:
    fixtures::TempDir folder;
    const std::string path = folder.file("clip.avi");
};

// The reader counts no more frames than the file could hold, so the clips
// cut below have enough frames in front of the cut for the frame cut to be
// counted still.
CraftedClipOptions openDmlOfSix()
{
    CraftedClipOptions options = openDml();
    options.frames = 6;
    return options;
}

TEST_F(ReaderFrameError, FrameCutShortFailsToReadButLeavesTheClipUsable)
{
    CraftedClip clip = CraftDvClip(openDmlOfSix());
    clip.bytes.resize(clip.frameData[5] + 20000);
    DvAviFile reader;
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    ASSERT_EQ(reader.FrameCount(), 6u);
    ErrorBoxRecorder errors;
    EXPECT_FALSE(reader.ReadFrame(5));
    EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFrameRead});
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_TRUE(reader.ReadFrame(0));
    std::array<uint8_t, kFrameHeadBytes> head{};
    EXPECT_TRUE(reader.ReadFrameHead(5, head));
}

TEST_F(ReaderFrameError, HeadEndingAtTheEndOfTheFileHasNoPosition)
{
    CraftedClip clip = CraftDvClip(openDmlOfSix());
    std::array<uint8_t, kFrameHeadBytes> head{};
    DvAviFile reader;
    // The head must end before the last byte of the file.
    clip.bytes.resize(clip.frameData[5] + 12000);
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    ASSERT_EQ(reader.FrameCount(), 6u);
    {
        ErrorBoxRecorder errors;
        EXPECT_FALSE(reader.ReadFrameHead(5, head));
        EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFramePosition});
    }
    clip.bytes.resize(clip.frameData[5] + 12001);
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    EXPECT_TRUE(reader.ReadFrameHead(5, head));
}

// The scan reads only a frame's date packs, but refuses the frames the
// head's rule refuses: those whose first DIF sequence does not end before the
// end of the file.
TEST_F(ReaderFrameError, TheDateScanKeepsTheHeadsRuleOnTheEndOfTheFile)
{
    struct Row {
        const char* name;
        size_t bytesOfTheLastFrame;
        bool refused;
    };
    const Row rows[] = {
        {"the date packs and no more", kDatePackBytes, true},
        {"the head ends with the file", kFrameHeadBytes, true},
        {"one byte after the head", kFrameHeadBytes + 1, false},
    };
    for (const Row& row : rows) {
        CraftedClip clip = CraftDvClip(openDmlOfSix());
        clip.bytes.resize(clip.frameData[5] + row.bytesOfTheLastFrame);
        DvAviFile reader;
        ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened) << row.name;
        ErrorBoxRecorder errors;
        SYSTEMTIME when;
        reader.RecordingTime(5, when);
        EXPECT_EQ(reader.LastFrameUnreadable(), row.refused) << row.name;
        EXPECT_EQ(errors.numbers(),
                  row.refused ? std::vector<int>{kStringFramePosition} : std::vector<int>{})
            << row.name;
    }
}

// A clip cut short while the scan runs (its size is not asked for each
// frame): the frames before the cut are read, those after it fail in their
// own read, with one box, and the clip stays open.
TEST_F(ReaderFrameError, AClipThatShrinksUnderTheScanFailsFromItsNewEnd)
{
    CraftedClip clip = CraftDvClip(openDmlOfSix());
    DvAviFile reader;
    reader.SetErrorRepeat(FrameSource::ErrorRepeat::OncePerKind);
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    SYSTEMTIME when;
    ASSERT_TRUE(reader.RecordingTime(1, when));
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(clip.frameData[3])), 0);
    ErrorBoxRecorder errors;
    EXPECT_TRUE(reader.RecordingTime(2, when));
    for (uint32_t n = 3; n < 6; ++n) {
        EXPECT_FALSE(reader.RecordingTime(n, when)) << n;
        EXPECT_TRUE(reader.LastFrameUnreadable()) << n;
    }
    EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFrameRead});
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_TRUE(reader.RecordingTime(0, when));
}

// The headers of a 100-frame clip claim four billion frames: the reader
// counts what the file could hold, 120 frames of 120000 bytes, so its
// duration, and the scan, end there. Frames 100 to 119 have no position.
TEST_F(ReaderFrameError, FourBillionFramesInTheHeadersCountWhatTheFileHolds)
{
    for (const CraftedIndex index : {CraftedIndex::Idx1, CraftedIndex::OpenDml}) {
        CraftedClipOptions options;
        options.index = index;
        options.frames = 100;
        options.dmlhFrames = 0xFFFFFFFF;
        CraftedClip clip = CraftDvClip(options);
        StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhLength, 0xFFFFFFFF);
        DvAviFile reader;
        const OpenOutcome outcome = OpenBytes(reader, path, clip.bytes);
        ASSERT_TRUE(outcome.opened);
        EXPECT_EQ(outcome.errors, std::vector<int>{});
        const uint32_t held = static_cast<uint32_t>(clip.bytes.size() / 120000);
        EXPECT_EQ(held, 120u);
        EXPECT_EQ(reader.FrameCount(), held);
        EXPECT_EQ(reader.DurationText(), "00:00:04.800");
        ErrorBoxRecorder errors;
        std::array<uint8_t, kFrameHeadBytes> head{};
        EXPECT_TRUE(reader.ReadFrameHead(99, head));
        EXPECT_FALSE(reader.ReadFrameHead(100, head));
        EXPECT_FALSE(reader.ReadFrameHead(held, head));
        EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFramePosition})
            << "frame 100 has no position; frame 120 is not counted";
    }
}

// A capture still being written: the count is the one of the moment the clip
// was opened, however the file grows after.
TEST_F(ReaderFrameError, GrowingClipKeepsTheCountOfItsOpening)
{
    CraftedClipOptions options = openDml();
    options.frames = 10;
    options.dmlhFrames = 0xFFFFFFFF;
    CraftedClip clip = CraftDvClip(options);
    clip.bytes.resize(clip.frameData[4] + 144000);
    DvAviFile reader;
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    const uint32_t held = static_cast<uint32_t>(clip.bytes.size() / 120000);
    EXPECT_EQ(reader.FrameCount(), held);
    ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);
    EXPECT_EQ(reader.FrameCount(), held);
}

// Opens the file in a child process and waits at most `limit` for it, so
// that an open that does not end fails the test instead of hanging the run.
// The limit is generous: no speed is measured here. The child's exit status
// says whether it met the expected outcome.
testing::AssertionResult opensAsExpectedWithin(std::chrono::seconds limit, const std::string& path,
                                               const OpenOutcome& expected)
{
    const pid_t child = ::fork();
    if (child < 0) {
        return testing::AssertionFailure() << "cannot start a child process";
    }
    if (child == 0) {
        DvAviFile reader;
        const OpenOutcome outcome = OpenRecorded(reader, path);
        const bool met = outcome.opened == expected.opened && outcome.errors == expected.errors;
        if (!met) {
            std::fprintf(stderr, "opened %d, %zu error boxes\n", int(outcome.opened),
                         outcome.errors.size());
        }
        ::_exit(met ? 0 : 1);
    }
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return testing::AssertionFailure()
                   << "the open still ran after " << limit.count() << " s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return testing::AssertionFailure() << "the open did not answer as expected";
    }
    return testing::AssertionSuccess();
}

// A file of zeros behind a real header, as an interrupted copy or a damaged
// disk leaves it: the walk to "movi" stops at the first id that is no chunk
// id instead of stepping through gigabytes of empty chunks. The file is
// sparse, so it costs no disk.
TEST_F(ReaderFrameError, GigabytesOfZerosBehindTheHeaderFailAtOnce)
{
    CraftedClip clip = CraftDvClip();
    clip.bytes.resize(clip.movi);
    ASSERT_TRUE(fixtures::WriteFile(path, clip.bytes));
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
    EXPECT_TRUE(opensAsExpectedWithin(std::chrono::seconds(60), path,
                                      OpenOutcome{false, {kStringAviHeader}}));
}

// A header list that claims more than any DV header holds, in a file large
// enough for it (sparse): the header is what cannot be read, not the memory
// that is short.
TEST_F(ReaderFrameError, HeaderListTooLargeForADvHeaderIsAHeaderError)
{
    CraftedClip clip = CraftDvClip();
    StoreLe32(clip.bytes, clip.hdrl + 4, (64u << 20) + 1);
    ASSERT_TRUE(fixtures::WriteFile(path, clip.bytes));
    ASSERT_EQ(::truncate(path.c_str(), off_t{80} << 20), 0);
    DvAviFile reader;
    const OpenOutcome outcome = OpenRecorded(reader, path);
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(outcome.errors, std::vector<int>{kStringAviHeader});
}

// A fifo or a device is no clip: refused at once, whether or not something
// writes into the fifo, without a box (the caller says why).
TEST_F(ReaderFrameError, FifoAndDeviceAreRefusedAtOnce)
{
    const std::string fifo = folder.file("tape.avi");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& notAFile : {fifo, std::string("/dev/zero")}) {
        EXPECT_TRUE(
            opensAsExpectedWithin(std::chrono::seconds(60), notAFile, OpenOutcome{false, {}}))
            << notAFile;
    }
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
    // Cut inside frame 20 of 30: the file could still hold frames 20 to 23
    // by its size, which are counted and have no position.
    CraftedClipOptions options = openDml();
    options.frames = 30;
    CraftedClip clip = CraftDvClip(options);
    clip.bytes.resize(clip.frameData[20] + 6000);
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
    ASSERT_EQ(everyError.FrameCount(), 24u);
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

// The second line of the opening's box: the clip's path, and where the file
// ends when a read or a size ran past its end; the path alone when the bytes
// are there and wrong.
TEST_F(ReaderFrameError, TheBoxNamesTheClipAndWhereItEnds)
{
    const CraftedClip clip = CraftDvClip();
    std::vector<uint8_t> notRiff = clip.bytes;
    StoreTag(notRiff, 0, "RIFX");
    std::vector<uint8_t> hugeHeader = clip.bytes;
    StoreLe32(hugeHeader, clip.hdrl + 4, uint32_t(clip.bytes.size()));
    const std::vector<uint8_t> cutInTheHead(clip.bytes.begin(), clip.bytes.begin() + 20);
    const std::vector<uint8_t> cutBeforeTheIndex(clip.bytes.begin(),
                                                 clip.bytes.begin() + clip.frameData[1]);
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
    };
    const Row rows[] = {
        {"not RIFF", notRiff, "This file is not RIFF AVI\n" + path},
        {"cut inside the first 24 bytes", cutInTheHead,
         "AVI header read error\n" + path + ": the file ends inside its header"},
        {"header list longer than the file", hugeHeader,
         "AVI header read error\n" + path + ": the file ends inside its header"},
        {"cut among the frames", cutBeforeTheIndex,
         "Index read error\n" + path + ": the file ends before its index"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(fixtures::WriteFile(path, row.bytes)) << row.name;
        ErrorBoxRecorder boxes;
        DvAviFile reader;
        EXPECT_FALSE(reader.Open(path)) << row.name;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{row.text}) << row.name;
    }
}
