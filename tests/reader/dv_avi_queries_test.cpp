// SPDX-License-Identifier: GPL-3.0-or-later
// What an open reader answers about a clip, on crafted clips whose every
// header field is known.
#include "reader/dv_avi_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <algorithm>
#include <functional>

#include "reader/standard_index.h"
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
using fixtures::DvSystem;
using fixtures::OdmlHeader;
using fixtures::StoreLe32;
using fixtures::StoreTag;

// Crafts DV clips in memory, edits chosen header bytes, writes them to a path in a temporary
// folder and checks what a DvAviFile answers about them. The fixture holds the folder, the path
// and the reader, and the table-driven suites derive from it, so a row brings only its clip
// options, its edits and the expected answer. Expected frame positions come from offsets the
// builder noted while crafting, not from a second parse. Edits to the bytes have to come before
// the open, as the reader sees only what is on disk. An ErrorBoxRecorder collects the string
// numbers of error boxes, which lets a test tell a quiet refusal from a reported failure.
class ReaderQueries : public testing::Test {
protected:
    // Opens the clip and expects no error box.
    void open(const CraftedClip& clip)
    {
        const OpenOutcome outcome = OpenBytes(reader, path, clip.bytes);
        // A fatal assertion leaves only this helper, not the test that called it. After a failed
        // open the test is marked failed, but its body still runs on.
        ASSERT_TRUE(outcome.opened);
        ASSERT_EQ(outcome.errors, std::vector<int>{});
    }

    void expectPositions(const CraftedClip& clip)
    {
        // Checked before the loop because the reader's count drives it: a count above
        // frameData.size() would index past the end of the vector.
        ASSERT_EQ(reader.FrameCount(), clip.frameData.size());
        for (uint32_t n = 0; n < reader.FrameCount(); ++n) {
            EXPECT_EQ(reader.FramePosition(n), clip.frameData[n]) << "frame " << n;
        }
    }

    // Declaration order matters here. The path is initialised from the folder, so the folder has
    // to be constructed first, and the reader, declared last, is destroyed before the folder.
    fixtures::TempDir folder;
    const std::string path = folder.file("clip.avi");
    DvAviFile reader;
};

TEST_F(ReaderQueries, ClosedReaderAnswersTheClosedState)
{
    // Set up ahead of the queries, so the empty list at the end shows that asking a closed reader
    // for frames is refused without an error box.
    ErrorBoxRecorder errors;
    std::array<uint8_t, kFrameHeadBytes> head{};
    SYSTEMTIME when;
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.FrameCount(), 0u);
    EXPECT_EQ(reader.DvType(), 0);
    // IsPal has three answers: 1 for PAL, 0 for NTSC and -1 while no frame has told which. Callers
    // can't treat it as a boolean, since -1 converts to true.
    EXPECT_EQ(reader.IsPal(), -1);
    EXPECT_EQ(reader.FrameRate(), 0);
    EXPECT_EQ(reader.FrameWidth(), 0);
    EXPECT_EQ(reader.FrameHeight(), 0);
    EXPECT_EQ(reader.Duration(), 0);
    EXPECT_EQ(reader.DurationText(), "00:00:00.000");
    // With no clip open the frame size is the PAL one, not zero as the width and height are.
    EXPECT_EQ(reader.FrameBytes(), 144000u);
    EXPECT_EQ(reader.FramePosition(0), std::nullopt);
    EXPECT_FALSE(reader.ReadFrame(0));
    EXPECT_FALSE(reader.ReadFrameHead(0, head));
    EXPECT_FALSE(reader.RecordingTime(0, when));
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

TEST_F(ReaderQueries, CloseReturnsToTheClosedState)
{
    open(CraftDvClip());
    // Puts frame 0 into the reader's buffer first. The ReadFrame(0) after Close would succeed if
    // the buffered frame outlived the clip it came from.
    ASSERT_TRUE(reader.ReadFrame(0));
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.FrameCount(), 0u);
    EXPECT_EQ(reader.IsPal(), -1);
    EXPECT_EQ(reader.FrameRate(), 0);
    EXPECT_FALSE(reader.ReadFrame(0));
}

// One row of the layout table. The options shape the clip as it is built, spoil then edits the
// finished bytes, and dvType is what the reader has to report for the result.
struct LayoutCase {
    const char* name;
    CraftedClipOptions options;
    std::function<void(CraftedClip&)> spoil;
    int dvType;
};

// Rows print as their name in test listings.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderLayouts : public ReaderQueries, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ReaderLayouts, OpenWithEveryFrameAtItsData)
{
    CraftedClip clip = CraftDvClip(GetParam().options);
    GetParam().spoil(clip);
    // Comes after spoil because opening works on a written copy of the bytes; a later edit to
    // clip.bytes would not reach the reader.
    open(clip);
    EXPECT_EQ(reader.DvType(), GetParam().dvType);
    expectPositions(clip);
}

// Five frames leave an uneven rest when splitIndex puts two in a chunk: the chunks hold 2, 2 and 1
// entries, so the last one is only partly filled.
CraftedClipOptions options(int dvType, CraftedIndex index)
{
    CraftedClipOptions o;
    o.dvType = dvType;
    o.index = index;
    o.frames = 5;
    return o;
}

// Changes a copy and returns it, so the helpers can be nested around options() inside a table row.
CraftedClipOptions withAudio(CraftedClipOptions o)
{
    o.audioStreamFirst = true;
    o.audioChunks = true;
    return o;
}

CraftedClipOptions splitIndex(CraftedClipOptions o)
{
    o.framesPerStandardIndex = 2;
    return o;
}

// Rows without an edit still need a callable, because the tests call spoil unconditionally and an
// empty std::function would throw.
void unchanged(CraftedClip&) {}

// The rows vary the DV type, the kind of index, the order of streams and the codec tags. The names
// feed both the listing and the test name, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderLayouts,
    testing::Values(LayoutCase{"TypeTwoIdx1", options(2, CraftedIndex::Idx1), unchanged, 2},
                    // Audio entries ("01wb") between the video entries are passed over.
                    LayoutCase{"TypeTwoAudioFirstIdx1", withAudio(options(2, CraftedIndex::Idx1)),
                               unchanged, 2},
                    // An interleaved clip indexed by idx1 alone has only "00__" entries.
                    LayoutCase{"TypeOneIdx1", options(1, CraftedIndex::Idx1), unchanged, 1},
                    LayoutCase{"TypeOneWithoutFormat", options(1, CraftedIndex::Idx1),
                               [](CraftedClip& c) { StoreTag(c.bytes, c.strf, "JUNK"); }, 1},
                    LayoutCase{"TypeTwoOpenDml", options(2, CraftedIndex::OpenDml), unchanged, 2},
                    LayoutCase{"TypeOneOpenDml", options(1, CraftedIndex::OpenDml), unchanged, 1},
                    LayoutCase{"TypeTwoAudioFirstOpenDml",
                               withAudio(options(2, CraftedIndex::OpenDml)), unchanged, 2},
                    LayoutCase{"OpenDmlIndexInThreeChunks",
                               splitIndex(options(2, CraftedIndex::OpenDml)), unchanged, 2},
                    LayoutCase{"HandlerDsvd", options(1, CraftedIndex::Idx1),
                               [](CraftedClip& c) {
                                   // The clip records where the strh chunk starts. Adding 8 steps
                                   // over the chunk's tag and length to its data, where the field
                                   // offsets count from; the other header edits here do the same.
                                   StoreTag(c.bytes, c.strh + 8 + fixtures::kStrhHandler, "dsvd");
                               },
                               1},
                    LayoutCase{"CompressionDvsl", options(2, CraftedIndex::Idx1),
                               [](CraftedClip& c) {
                                   StoreTag(c.bytes, c.strf + 8 + fixtures::kStrfCompression,
                                            "dvsl");
                               },
                               2},
                    LayoutCase{"CompressionDvhd", options(2, CraftedIndex::Idx1),
                               [](CraftedClip& c) {
                                   StoreTag(c.bytes, c.strf + 8 + fixtures::kStrfCompression,
                                            "dvhd");
                               },
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

// The standard index chunk last read is kept between lookups: lookups that
// jump between chunks, go backwards or repeat must give the same positions
// as a walk in order.
TEST_F(ReaderQueries, SplitOpenDmlIndexAnswersLookupsInAnyOrder)
{
    // Nine frames at two per chunk need five standard index chunks, 2+2+2+2+1, which fills the
    // five super index slots exactly.
    CraftedClipOptions o = options(1, CraftedIndex::OpenDml);
    o.frames = 9;
    o.framesPerStandardIndex = 2;
    o.superIndexSlots = 5;
    const CraftedClip clip = CraftDvClip(o);
    open(clip);
    ErrorBoxRecorder errors;
    // At two frames per chunk these lookups land in chunks 4, 0, 0, 3, 1, 1, 3, 1, 2, 2, 4, 0.
    // That covers jumps both ways, a repeated frame, neighbours in one chunk and a return to
    // chunks that were replaced in between.
    for (const uint32_t n : {8u, 0u, 1u, 7u, 2u, 2u, 6u, 3u, 5u, 4u, 8u, 0u}) {
        EXPECT_EQ(reader.FramePosition(n), clip.frameData[n]) << "frame " << n;
    }
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

// A clip still being captured: its standard index holds fewer entries in
// use than frames when it is opened, and more later. A frame past the
// entries read before is looked up in a fresh read of the chunk.
TEST_F(ReaderQueries, StandardIndexGrowingAfterOpenIsFollowed)
{
    CraftedClipOptions o = options(1, CraftedIndex::OpenDml);
    o.frames = 4;
    CraftedClip clip = CraftDvClip(o);
    const size_t inUse = clip.ix00 + 8 + fixtures::kIndexEntriesInUse;
    // The chunk still has four entries, but its header now claims two, so frames 2 and 3 count as
    // not yet indexed.
    StoreLe32(clip.bytes, inUse, 2);
    open(clip);
    // Makes the reader load the chunk while it claims two entries. Without this lookup the later
    // ones could pass on a first read, without showing that an older copy is refreshed.
    ASSERT_EQ(reader.FramePosition(1), clip.frameData[1]);
    {
        // This recorder lives only for the inner block, so the single index error expected here is
        // kept apart from the empty list checked at the end.
        ErrorBoxRecorder errors;
        EXPECT_EQ(reader.FramePosition(3), std::nullopt);
        EXPECT_EQ(errors.numbers(), std::vector<int>{kStringIndex});
    }
    StoreLe32(clip.bytes, inUse, 4);
    // The reader stays open across this write. The next lookups therefore have to find the new
    // count through the file it already has.
    ASSERT_TRUE(clip.WriteTo(path));  // the same file, rewritten in place
    ErrorBoxRecorder errors;
    EXPECT_EQ(reader.FramePosition(3), clip.frameData[3]);
    // Frame 2 lies past the old count too, but is asked for after frame 3, so it has to be
    // answered once the larger chunk has been read.
    EXPECT_EQ(reader.FramePosition(2), clip.frameData[2]);
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

// One row of the frame count table. The frameCount is the expected answer and may differ from
// options.frames, the number of frames really built.
struct CountCase {
    const char* name;
    CraftedClipOptions options;
    std::function<void(CraftedClip&)> spoil;
    uint32_t frameCount;
};

// Rows print as their name in test listings.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderFrameCount : public ReaderQueries, public testing::WithParamInterface<CountCase> {};

TEST_P(ReaderFrameCount, ComesFromTheRightHeader)
{
    CraftedClip clip = CraftDvClip(GetParam().options);
    GetParam().spoil(clip);
    open(clip);
    EXPECT_EQ(reader.FrameCount(), GetParam().frameCount);
}

// An absent dmlhFrames is not the same as 0: a row passes 0 on purpose to get an OpenDML header
// that counts no frames.
CraftedClipOptions threeFrames(OdmlHeader odml = OdmlHeader::Default,
                               std::optional<uint32_t> dmlhFrames = std::nullopt)
{
    CraftedClipOptions o;
    o.frames = 3;
    o.odmlHeader = odml;
    o.dmlhFrames = dmlhFrames;
    return o;
}

void streamLength(CraftedClip& c, uint32_t length)
{
    StoreLe32(c.bytes, c.strh + 8 + fixtures::kStrhLength, length);
}

// The reader counts no more frames than the file could hold, 120000 bytes
// each: zeros behind the clip make room for a count above its real frames.
void roomFor(CraftedClip& c, uint32_t frames)
{
    // The max keeps the file from shrinking when the clip is already larger. Widening to size_t
    // comes before the multiplication, which would overflow 32 bits from 35792 frames on.
    c.bytes.resize(std::max<size_t>(c.bytes.size(), size_t{frames} * 120000));
}

CraftedClipOptions ntsc(CraftedClipOptions o)
{
    o.system = DvSystem::Ntsc;
    return o;
}

// The rows pin down an order of trust: a nonzero count in the OpenDML LIST first, then the stream
// length, then the main header. The winner is capped by file size. Three PAL frames take 432000
// bytes plus headers, less than the 480000 that four frames of 120000 would need, so a huge count
// comes out as 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderFrameCount,
    testing::Values(
        CountCase{"StreamLength", threeFrames(),
                  [](CraftedClip& c) {
                      // Five differs from the three frames built, so the answer shows that the
                      // stream header was used.
                      streamLength(c, 5);
                      roomFor(c, 5);
                  },
                  5},
        CountCase{"MainHeaderWithoutStreamLength", threeFrames(),
                  [](CraftedClip& c) { streamLength(c, 0); }, 3},
        CountCase{"OpenDmlHeader", threeFrames(OdmlHeader::List, 7),
                  [](CraftedClip& c) {
                      // The stream header now says 5 and the OpenDML header 7. The room is made
                      // for the larger count, so the cap can't hide which of them won.
                      streamLength(c, 5);
                      roomFor(c, 7);
                  },
                  7},
        CountCase{"OpenDmlHeaderOfZeroFrames", threeFrames(OdmlHeader::List, 0),
                  [](CraftedClip& c) {
                      // A zero count in the OpenDML header is taken as no answer, and the stream
                      // length of 5 is used instead.
                      streamLength(c, 5);
                      roomFor(c, 5);
                  },
                  5},
        // Three PAL frames of 144000 bytes: room for three of 120000, not four.
        CountCase{"StreamLengthBeyondTheFile", threeFrames(),
                  [](CraftedClip& c) { streamLength(c, 0xFFFFFFFF); }, 3},
        CountCase{"OpenDmlHeaderBeyondTheFile", threeFrames(OdmlHeader::List, 0xFFFFFFFF),
                  unchanged, 3},
        CountCase{"NtscStreamLengthBeyondTheFile", ntsc(threeFrames()),
                  [](CraftedClip& c) { streamLength(c, 0xFFFFFFFF); }, 3},
        CountCase{"RoomForOneMoreFrameThanTheIndexHolds", threeFrames(),
                  [](CraftedClip& c) {
                      streamLength(c, 0xFFFFFFFF);
                      // Makes the file at least 480000 bytes, room for exactly four frames of
                      // 120000. The count is 4 although only three frames were built, as the cap
                      // looks at the file size and not at the index.
                      roomFor(c, 4);
                  },
                  4},
        // ffmpeg's room for an OpenDML header: "odml" "dmlh" 0 inside a JUNK.
        CountCase{"PlaceholderInJunk", threeFrames(OdmlHeader::JunkPlaceholder), unchanged, 3},
        // Only a LIST's "odml" is a header, whatever count a JUNK holds.
        CountCase{"CountInJunkIgnored", threeFrames(OdmlHeader::JunkPlaceholder),
                  [](CraftedClip& c) { StoreLe32(c.bytes, c.odml + 20, 9); }, 3},
        CountCase{"PlaceholderInJunkWithoutStreamLength", threeFrames(OdmlHeader::JunkPlaceholder),
                  [](CraftedClip& c) { streamLength(c, 0); }, 3},
        CountCase{"NoFrames", threeFrames(),
                  [](CraftedClip& c) {
                      // Both counts have to be cleared: a zero stream length alone falls back to
                      // the main header, which would still give 3.
                      streamLength(c, 0);
                      StoreLe32(c.bytes, c.avih + 8 + fixtures::kAvihTotalFrames, 0);
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the size table. The scale and rate go into the stream header and width and height
// into the main header; the last three fields are the expected answers.
struct SizeCase {
    const char* name;
    uint32_t scale, rate, width, height;
    int frameWidth, frameHeight;
    uint32_t frameBytes;
};

// Rows print as their name in test listings.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderFrameSize : public ReaderQueries, public testing::WithParamInterface<SizeCase> {};

TEST_P(ReaderFrameSize, FollowsTheHeadersOrTheRate)
{
    const SizeCase& c = GetParam();
    // The frames stay those of the default PAL clip in each row, so the NTSC answers can come only
    // from the edited rate.
    CraftedClip clip = CraftDvClip();
    StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhScale, c.scale);
    StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhRate, c.rate);
    StoreLe32(clip.bytes, clip.avih + 8 + fixtures::kAvihWidth, c.width);
    StoreLe32(clip.bytes, clip.avih + 8 + fixtures::kAvihHeight, c.height);
    ErrorBoxRecorder errors;  // a rate of NTSC reads 120000-byte frames: no error expected
    ASSERT_TRUE(OpenBytes(reader, path, clip.bytes).opened);
    EXPECT_EQ(reader.FrameWidth(), c.frameWidth);
    EXPECT_EQ(reader.FrameHeight(), c.frameHeight);
    EXPECT_EQ(reader.FrameBytes(), c.frameBytes);
}

// Zero sides are filled in from the rate, 720x480 at 30000/1001 and 720x576 at 25, each side on
// its own: width 0 with height 4096 gives 720x4096. The frame bytes follow the rate alone and stay
// at 144000 even for a 1x3 picture.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderFrameSize,
    testing::Values(SizeCase{"NtscDefault", 1001, 30000, 0, 0, 720, 480, 120000},
                    SizeCase{"PalDefault", 1, 25, 0, 0, 720, 576, 144000},
                    SizeCase{"FromTheMainHeader", 1, 25, 360, 288, 360, 288, 144000},
                    // The bounds of what a subpicture can be.
                    SizeCase{"SmallestSides", 1, 25, 1, 3, 1, 3, 144000},
                    SizeCase{"LargestSides", 1, 25, 4096, 4096, 4096, 4096, 144000},
                    SizeCase{"ZeroWidthWithLargestHeight", 1, 25, 0, 4096, 720, 4096, 144000}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the duration table. The frames value is written as the stream length only; the clip
// itself keeps its few real frames.
struct DurationCase {
    const char* name;
    uint32_t scale, rate, frames;
    const char* text;
};

// Rows print as their name in test listings.
void PrintTo(const DurationCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderDuration : public ReaderQueries, public testing::WithParamInterface<DurationCase> {};

TEST_P(ReaderDuration, PrintsHoursToMilliseconds)
{
    const DurationCase& c = GetParam();
    CraftedClip clip = CraftDvClip();
    StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhScale, c.scale);
    StoreLe32(clip.bytes, clip.strh + 8 + fixtures::kStrhRate, c.rate);
    streamLength(clip, c.frames);
    ErrorBoxRecorder errors;
    // Room for the frames counted: the file is made as large as they are,
    // sparse behind the clip.
    ASSERT_TRUE(fixtures::WriteFile(path, clip.bytes));
    // Sized in off_t because the longest row, 93075 frames, needs about 13.4 GB, beyond 32 bits.
    // At 144000 bytes a frame the file is larger than the cap of 120000 asks for, so the count is
    // not cut down.
    ASSERT_EQ(::truncate(path.c_str(), off_t{c.frames} * 144000), 0);
    // Opens the file already on disk; going through OpenBytes would write the short clip over the
    // enlarged one.
    ASSERT_TRUE(OpenRecorded(reader, path).opened);
    EXPECT_EQ(reader.DurationText(), c.text);
}

// Duration is frames * scale / rate: 101 / 25 is 4.04 s, 5000 / 25 is 200 s or 3:20, and 25 * 3723
// frames last 3723 s, which is 1 h 2 min 3 s. In the NTSC row 32999.63 ms rounds to 33000, so
// rounding has to happen before the split into seconds and milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderDuration,
    testing::Values(DurationCase{"PalFractionOfASecond", 1, 25, 101, "00:00:04.040"},
                    DurationCase{"PalMinutes", 1, 25, 5000, "00:03:20.000"},
                    DurationCase{"PalHours", 1, 25, 25 * 3723, "01:02:03.000"},
                    // 989 frames last 32.99963 s: the milliseconds round up
                    // into the next second.
                    DurationCase{"NtscRoundsIntoTheNextSecond", 1001, 30000, 989, "00:00:33.000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderQueries, FrameWithoutDateStillTellsPalOrNtsc)
{
    for (DvSystem system : {DvSystem::Pal, DvSystem::Ntsc}) {
        CraftedClipOptions o;
        o.system = system;
        CraftedClip clip = CraftDvClip(o);
        // Only frame 0 is changed. Frame 1 keeps its date, which shows that a missing date belongs
        // to one frame and does not stick to the clip.
        for (size_t at : {460, 461, 462, 465, 466, 467}) {
            clip.bytes[clip.frameData[0] + at] = 0xFF;
        }
        // The second pass opens over the first without a Close, so the answers below also depend
        // on the new clip replacing the old one.
        open(clip);
        EXPECT_EQ(reader.IsPal(), system == DvSystem::Pal ? 1 : 0);
        SYSTEMTIME when;
        EXPECT_FALSE(reader.RecordingTime(0, when));
        EXPECT_TRUE(reader.RecordingTime(1, when));
    }
}

TEST_F(ReaderQueries, IsPalFollowsTheFrameLastLookedAt)
{
    CraftedClip clip = CraftDvClip();
    // Clears one flag bit in frame 1, which then reads as NTSC while frame 0 and the headers still
    // say PAL.
    clip.bytes[clip.frameData[1] + fixtures::kDvSourceFlagsByte] &= ~0x20;
    open(clip);
    // Already 1 before any frame is asked for, so opening the clip looks at its first frame.
    EXPECT_EQ(reader.IsPal(), 1);
    SYSTEMTIME when;
    // Reading the time of frame 1 also updates the PAL state, so a query about one frame changes
    // what IsPal answers next.
    ASSERT_TRUE(reader.RecordingTime(1, when));
    EXPECT_EQ(reader.IsPal(), 0);
}

TEST_F(ReaderQueries, ClipWithoutFramesOpensQuietlyAndReadsNothing)
{
    CraftedClip clip = CraftDvClip();
    // Needed together with the cleared main header count, or the reader would fall back to that
    // one and find frames.
    streamLength(clip, 0);
    StoreLe32(clip.bytes, clip.avih + 8 + fixtures::kAvihTotalFrames, 0);
    open(clip);
    ErrorBoxRecorder errors;
    std::array<uint8_t, kFrameHeadBytes> head{};
    SYSTEMTIME when;
    EXPECT_EQ(reader.IsPal(), -1);
    EXPECT_FALSE(reader.ReadFrame(0));
    EXPECT_FALSE(reader.ReadFrameHead(0, head));
    EXPECT_FALSE(reader.RecordingTime(0, when));
    EXPECT_EQ(reader.FramePosition(0), std::nullopt);
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
}

// The preview repaints the same frame again and again.
TEST_F(ReaderQueries, BufferedFrameIsAnsweredWithoutTheFile)
{
    const CraftedClip clip = CraftDvClip();
    open(clip);
    const auto first = reader.ReadFrame(0);
    ASSERT_TRUE(first);
    // Empties the file under the open reader, so whatever it answers from here on can't have come
    // from disk.
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    const auto again = reader.ReadFrame(0);
    ASSERT_TRUE(again);
    // Comparing addresses, not contents, shows that the same buffer is handed out again. The
    // result is a view into the reader's memory, not a copy of its own.
    EXPECT_EQ(again->data(), first->data());
    std::array<uint8_t, kFrameHeadBytes> head{};
    ASSERT_TRUE(reader.ReadFrameHead(0, head));
    EXPECT_TRUE(std::equal(head.begin(), head.end(), clip.bytes.begin() + clip.frameData[0]));
}

// A failed read overwrites the buffer, which then no longer holds the frame
// it held before; asking for that frame again reads it again.
TEST_F(ReaderQueries, FailedReadDoesNotLeaveAStaleFrameBehind)
{
    CraftedClipOptions o;
    o.index = CraftedIndex::OpenDml;
    CraftedClip clip = CraftDvClip(o);
    open(clip);
    ASSERT_TRUE(reader.ReadFrame(0));
    // Cuts the file 20000 bytes into frame 1, so its read starts and then falls short. The bytes
    // of frame 0 lie before the cut and can still be read.
    clip.bytes.resize(clip.frameData[1] + 20000);
    ASSERT_TRUE(fixtures::WriteFile(path, clip.bytes));
    ErrorBoxRecorder errors;
    EXPECT_FALSE(reader.ReadFrame(1));
    const auto frame = reader.ReadFrame(0);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(std::equal(frame->begin(), frame->end(), clip.bytes.begin() + clip.frameData[0]));
    // Exactly one error, from frame 1. Its position was still found after the cut, only its data
    // could not be read, and the second read of frame 0 was quiet.
    EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFrameRead});
}

TEST(StandardIndexView, FieldIndexEntriesAreTwelveBytes)
{
    fixtures::AviBuilder chunk;
    // Positions are the base plus the entry's offset: 1000 + 8 = 1008 and 1000 + 208 = 1208. A
    // field index entry has a third 32-bit word, so stepping by eight bytes would take that word
    // of the first entry for the offset of the second.
    chunk.Chunk("ix00", fixtures::StandardIndex("00dc", 1000, {{8, 100}, {208, 100}}, 1));
    const StandardIndexView view{ByteView(chunk.Data())};
    EXPECT_TRUE(view.IndexesChunks());
    EXPECT_EQ(view.DataPosition(0), 1008u);
    EXPECT_EQ(view.DataPosition(1), 1208u);
    EXPECT_EQ(view.DataPosition(2), std::nullopt);
}

}  // namespace
