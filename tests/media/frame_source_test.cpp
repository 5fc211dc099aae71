// SPDX-License-Identifier: GPL-3.0-or-later
// The frame source on real clips in every container: the facts, every
// frame's bytes and recording time equal those the AVI reader gives for the
// AVI of the same frames; damaged files of each kind say what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "media/demuxer_index.h"
#include "platform/error_box.h"
#include "reader/dv_avi_file.h"
#include "reader/dv_clip.h"
#include "res/string_table.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/temp_dir.h"

using fixtures::DvClipRecipe;
using fixtures::DvContainer;

namespace {

// Three scenes of 30, 12 and 8 frames, 50 in all. The clock jumps forward to 2069 and then back to
// the last second of a leap day, so a frame matched to the wrong scene shows a wrong recording
// time.
DvClipRecipe Tape(fixtures::DvSystem system)
{
    DvClipRecipe recipe;
    recipe.system = system;
    recipe.scenes = {fixtures::DvScene{30, fixtures::ClockReading{2003, 8, 15, 14, 45, 30}},
                     fixtures::DvScene{12, fixtures::ClockReading{2069, 1, 1, 0, 0, 0}},
                     fixtures::DvScene{8, fixtures::ClockReading{2004, 2, 29, 23, 59, 59}}};
    return recipe;
}

struct ContainerCase {
    DvContainer container;
    ContainerKind kind;
    const char* type;  // as the source page names it
};

// Plain and wide QuickTime share one kind, as do the two Matroska forms: Kind() tells the
// container, not how its index is laid out.
const ContainerCase kContainers[] = {
    {DvContainer::RawDv, ContainerKind::RawDv, "Raw DV"},
    {DvContainer::QuickTime, ContainerKind::QuickTime, "QuickTime DV"},
    {DvContainer::QuickTimeWide, ContainerKind::QuickTime, "QuickTime DV"},
    {DvContainer::Matroska, ContainerKind::Matroska, "Matroska DV"},
    {DvContainer::MatroskaLive, ContainerKind::Matroska, "Matroska DV"},
};

// SYSTEMTIME has no comparison of its own. Milliseconds are left out of this one.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay &&
           a.wDayOfWeek == b.wDayOfWeek && a.wHour == b.wHour && a.wMinute == b.wMinute &&
           a.wSecond == b.wSecond;
}

// Holds both readers to the same answer, refusals included. A failed ASSERT here leaves this
// function but not the calling test, which goes on with the next container.
void ExpectSameFrames(DvAviFile& avi, DvClip& clip, const std::string& where)
{
    // Runs one index past the last frame on purpose: for 50 frames, n = 50 must be refused by both
    // readers alike.
    for (uint32_t n = 0; n <= avi.FrameCount(); ++n) {
        // Zeroed, so that two heads left unfilled by refused reads still compare equal.
        std::array<uint8_t, kFrameHeadBytes> aviHead{}, clipHead{};
        ASSERT_EQ(clip.ReadFrameHead(n, clipHead), avi.ReadFrameHead(n, aviHead))
            << where << " frame " << n;
        EXPECT_TRUE(aviHead == clipHead) << where << " head of frame " << n;
        SYSTEMTIME aviTime{}, clipTime{};
        const bool aviHas = avi.RecordingTime(n, aviTime);
        ASSERT_EQ(clip.RecordingTime(n, clipTime), aviHas) << where << " frame " << n;
        // The times are compared when the AVI has one; the line above already made sure that both
        // readers agree on that.
        EXPECT_TRUE(!aviHas || SameTime(aviTime, clipTime)) << where << " frame " << n;
        const auto aviFrame = avi.ReadFrame(n);
        const auto clipFrame = clip.ReadFrame(n);
        ASSERT_EQ(clipFrame.has_value(), aviFrame.has_value()) << where << " frame " << n;
        // Checking one of them is enough, as the assertion above stops unless both or neither hold
        // a frame.
        if (aviFrame) {
            EXPECT_TRUE(std::equal(aviFrame->begin(), aviFrame->end(), clipFrame->begin(),
                                   clipFrame->end()))
                << where << " whole frame " << n;
        }
    }
}

}  // namespace

TEST(FrameSource, EveryContainerReadsTheAvisFramesAndFacts)
{
    // Held for the whole test, so that the AVI and the other containers are read under the same
    // zone.
    fixtures::ScopedTimeZone utc("UTC");
    for (const auto system : {fixtures::DvSystem::Pal, fixtures::DvSystem::Ntsc}) {
        const DvClipRecipe recipe = Tape(system);
        DvAviFile avi;
        // Opened once for each system; the same reader then serves as the reference for all rows
        // of kContainers.
        ASSERT_TRUE(avi.Open(fixtures::CachedDvClip(recipe)));
        for (const ContainerCase& row : kContainers) {
            const std::string where = recipe.Describe() + " " + ContainerName(row.container);
            const std::string& path = fixtures::CachedClipIn(recipe, row.container);
            ASSERT_FALSE(path.empty()) << where;
            // The demuxer's index reader is handed in as a function; a DvClip built without it
            // refuses QuickTime, as the last test shows.
            DvClip clip(&ReadDemuxerIndex);
            // Must exist before Open, so that a box shown while opening is recorded.
            ErrorBoxRecorder boxes;
            ASSERT_TRUE(clip.Open(path)) << where;
            EXPECT_TRUE(boxes.numbers().empty()) << where;
            EXPECT_EQ(clip.Kind(), row.kind) << where;
            EXPECT_EQ(clip.FrameCount(), avi.FrameCount()) << where;
            EXPECT_EQ(clip.FrameRate(), avi.FrameRate()) << where;
            EXPECT_EQ(clip.FrameWidth(), avi.FrameWidth()) << where;
            EXPECT_EQ(clip.FrameHeight(), avi.FrameHeight()) << where;
            EXPECT_EQ(clip.FrameBytes(), avi.FrameBytes()) << where;
            EXPECT_EQ(clip.IsPal(), avi.IsPal()) << where;
            EXPECT_EQ(clip.DurationText(), avi.DurationText()) << where;
            // Types 1 and 2 are ways to store DV in an AVI, so other containers report 0.
            EXPECT_EQ(clip.DvType(), 0) << where;
            ExpectSameFrames(avi, clip, where);
        }
    }
}

// The demuxer is offered here too, yet the kind and the DV type must be those of an AVI.
TEST(FrameSource, AnAviStillOpensThroughTheAviReader)
{
    DvClip clip(&ReadDemuxerIndex);
    ASSERT_TRUE(clip.Open(fixtures::CachedDvClip(Tape(fixtures::DvSystem::Pal))));
    EXPECT_EQ(clip.Kind(), ContainerKind::Avi);
    EXPECT_EQ(clip.DvType(), 2);
}

// A QuickTime clip named with a colon, given relative to the working folder,
// is a file and not one of FFmpeg's protocols ("tape" in tape:1.mov).
TEST(FrameSource, AClipNamedLikeAProtocolIsReadAsAFile)
{
    const DvClipRecipe recipe = Tape(fixtures::DvSystem::Pal);
    fixtures::TempDir dir;
    std::filesystem::copy_file(fixtures::CachedClipIn(recipe, DvContainer::QuickTime),
                               dir.file("tape:1.mov"));
    // The working folder belongs to the whole process, so the old one is kept to go back to.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    DvClip clip(&ReadDemuxerIndex);
    ErrorBoxRecorder boxes;
    // The result is stored and asserted after the folder is restored. An ASSERT in between would
    // return early and leave the tests that follow in a temporary folder.
    const bool opened = clip.Open("tape:1.mov");
    std::filesystem::current_path(before);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(boxes.numbers().empty());
    EXPECT_EQ(clip.Kind(), ContainerKind::QuickTime);
    EXPECT_EQ(clip.FrameCount(), recipe.TotalFrames());
}

TEST(FrameSource, RawDvIgnoresATailShorterThanAFrame)
{
    const DvClipRecipe recipe = Tape(fixtures::DvSystem::Pal);
    fixtures::TempDir dir;
    const std::string path = dir.file("tape.dv");
    {
        // The inner block closes both streams, so the copy is complete on disk before it is
        // opened.
        std::ifstream in(fixtures::CachedClipIn(recipe, DvContainer::RawDv), std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        // A PAL frame is 144000 bytes, so this tail is one byte short of a frame.
        out << in.rdbuf() << std::string(143999, '\x1F');
    }
    // Built without a demuxer, which raw DV does not need.
    DvClip clip;
    ASSERT_TRUE(clip.Open(path));
    EXPECT_EQ(clip.FrameCount(), recipe.TotalFrames());
    EXPECT_EQ(clip.IgnoredTailBytes(), 143999u);
    // 50 frames at 25 a second; the tail adds nothing to the duration.
    EXPECT_EQ(clip.DurationText(), "00:00:02.000");
    std::array<uint8_t, kFrameHeadBytes> head;
    // Index 50 is where the tail begins, and it must not be served as a frame.
    EXPECT_FALSE(clip.ReadFrameHead(recipe.TotalFrames(), head));
}

namespace {

// Takes a string with its length, so zero bytes inside are written too. The stream is a temporary
// that closes at the end of its statement, so the file is complete when the path is returned.
std::string WriteBytes(const fixtures::TempDir& dir, const std::string& name,
                       const std::string& bytes)
{
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs ffmpeg with the output path as its last argument. A failed run, such as one lacking an
// encoder, gives an empty path.
std::string FfmpegMade(const fixtures::TempDir& dir, const std::string& name,
                       std::vector<std::string> argv)
{
    fixtures::Command command;
    command.argv = {"ffmpeg", "-v", "error", "-y"};
    command.argv.insert(command.argv.end(), argv.begin(), argv.end());
    command.argv.push_back(dir.file(name));
    return fixtures::RunCommand(command).succeeded() ? dir.file(name) : std::string();
}

// The make function builds a file in the folder and returns its path, empty if it could not. The
// error is the number of the one box expected; a null secondLine leaves the box's text unchecked.
struct DamageCase {
    const char* name;
    std::function<std::string(const fixtures::TempDir&)> make;
    int error;
    const char* secondLine;
};

std::string Good(DvContainer container)
{
    return Bytes(fixtures::CachedClipIn(Tape(fixtures::DvSystem::Pal), container));
}

std::string FirstHalf(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

// The rows fail at different stages: no known kind of file, a container that cannot be read, an
// index leading past the end, and intact files without DV video. The names show that content
// decides and not the extension: "tape.mov" with a RIFF head gets the AVI reader's error.
const DamageCase kDamage[] = {
    {"raw DV of zeros, 10 GB",
     [](const fixtures::TempDir& dir) {
         const std::string path = WriteBytes(dir, "zeros.dv", "");
         // Grows the empty file to 10 GiB of zeros without writing them. The 64-bit type is needed
         // because 10 << 30 does not fit a 32-bit int.
         std::filesystem::resize_file(path, uint64_t{10} << 30);
         return path;
     },
     kStringNotDvClip, "zeros.dv"},
    {"a text file named .avi",
     [](const fixtures::TempDir& dir) { return WriteBytes(dir, "tape.avi", "not a clip"); },
     kStringNotDvClip, "tape.avi"},
    {"RIFF but no AVI: the AVI reader's own error",
     [](const fixtures::TempDir& dir) {
         // The explicit length of 12 keeps the four zero bytes; without it the string would end
         // after "RIFF".
         return WriteBytes(dir, "tape.mov", std::string("RIFF\0\0\0\0AVIX", 12));
     },
     kStringNotRiffAvi, nullptr},
    {"QuickTime cut short before its sample tables",
     [](const fixtures::TempDir& dir) {
         // Here the sample tables stand behind the frames, so the first half holds picture data
         // and no index.
         return WriteBytes(dir, "cut.mov", FirstHalf(Good(DvContainer::QuickTime)));
     },
     kStringContainerDamaged, "cut.mov"},
    {"QuickTime whose sample table points past the end",
     [](const fixtures::TempDir& dir) {
         // With faststart the sample tables come before the frames, so the first half keeps a
         // whole index whose later entries point at bytes that were cut off.
         const std::string full =
             FfmpegMade(dir, "fast.mov",
                        {"-i", fixtures::CachedDvClip(Tape(fixtures::DvSystem::Pal)), "-map",
                         "0:v", "-c", "copy", "-movflags", "+faststart"});
         return WriteBytes(dir, "cut.mov", FirstHalf(Bytes(full)));
     },
     kStringIndexPastEnd, "cut.mov"},
    {"Matroska cut short",
     [](const fixtures::TempDir& dir) {
         return WriteBytes(dir, "cut.mkv", FirstHalf(Good(DvContainer::Matroska)));
     },
     kStringIndexPastEnd, "cut.mkv"},
    {"Matroska whose cue points past the end",
     [](const fixtures::TempDir& dir) {
         std::string bytes = Good(DvContainer::Matroska);
         // The Cues at the file's end (the SeekHead names their id too), and
         // their last CueClusterPosition (id F1, a size byte 83 to 88): that
         // of the second cluster, 5 MB in, made 16 MB.
         const size_t cues = bytes.rfind("\x1C\x53\xBB\x6B");
         if (cues == std::string::npos) {
             return std::string();
         }
         // Looks at no more than 200 bytes from the Cues on, and never past the end of the file.
         const size_t cuesEnd = std::min(bytes.size(), cues + 200);
         size_t last = std::string::npos;
         // The bound on at + 1 keeps the size byte inside the window.
         for (size_t at = bytes.find('\xF1', cues); at != std::string::npos && at + 1 < cuesEnd;
              at = bytes.find('\xF1', at + 1)) {
             // Made unsigned first, as a plain char may be signed and 0x83 would then compare as
             // negative.
             const auto size = static_cast<uint8_t>(bytes[at + 1]);
             // Keeps the latest match, so the loop ends with the last cue's position.
             last = size >= 0x83 && size <= 0x88 ? at : last;
         }
         if (last == std::string::npos) {
             return std::string();
         }
         // A size byte with its top bit set holds the length in the other seven: 0x83 means three
         // bytes follow.
         const size_t length = static_cast<uint8_t>(bytes[last + 1]) - 0x80;
         // Skips the id and the size byte and overwrites the value at its old length, so nothing
         // after it moves. Three bytes of FF are 16777215, beyond the end of this clip.
         bytes.replace(last + 2, length, std::string(length, '\xFF'));
         return WriteBytes(dir, "cue.mkv", bytes);
     },
     kStringIndexPastEnd, "cue.mkv"},
    {"live Matroska cut short",
     [](const fixtures::TempDir& dir) {
         return WriteBytes(dir, "cut.mkv", FirstHalf(Good(DvContainer::MatroskaLive)));
     },
     kStringIndexPastEnd, "cut.mkv"},
    {"MP4 of H.264",
     [](const fixtures::TempDir& dir) {
         // A sound file of five frames: the container can be read, and the box must name the codec
         // found.
         return FfmpegMade(dir, "h264.mp4",
                           {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-t", "0.2",
                            "-c:v", "libx264", "-pix_fmt", "yuv420p"});
     },
     kStringNoDvVideo, "h264.mp4: its video is h264"},
    {"Matroska of MPEG-4 video",
     [](const fixtures::TempDir& dir) {
         return FfmpegMade(dir, "mpeg4.mkv",
                           {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-t", "0.2",
                            "-c:v", "mpeg4"});
     },
     kStringNoDvVideo, "mpeg4.mkv: its video is mpeg4"},
    {"an MP3 file",
     [](const fixtures::TempDir& dir) {
         // Sound alone, so there is no codec to name and the second line says that video is
         // missing.
         return FfmpegMade(dir, "tone.mp3", {"-f", "lavfi", "-i", "sine", "-t", "0.2"});
     },
     kStringNoDvVideo, "tone.mp3: it holds no video"},
};

}  // namespace

TEST(FrameSource, DamagedFilesOfEachKindSayWhatIsWrong)
{
    for (const DamageCase& row : kDamage) {
        // A new folder for each row, since "cut.mov" and "cut.mkv" are used more than once.
        fixtures::TempDir dir;
        const std::string path = row.make(dir);
        // An empty path means the test file could not be made, which must not pass for a refused
        // clip.
        ASSERT_FALSE(path.empty()) << row.name;
        DvClip clip(&ReadDemuxerIndex);
        ErrorBoxRecorder boxes;
        EXPECT_FALSE(clip.Open(path)) << row.name;
        // A refused clip must be left closed and without frames, not half filled from the index.
        EXPECT_FALSE(clip.IsOpen()) << row.name;
        EXPECT_EQ(clip.FrameCount(), 0u) << row.name;
        // Compares the whole list, so a second box fails the row as well; the text below is then
        // that of the one box.
        ASSERT_EQ(boxes.numbers(), std::vector<int>{row.error}) << row.name;
        if (row.secondLine) {
            const std::string text = boxes.texts().front();
            // Takes what follows the first line break. Without a break, find gives npos, adding 1
            // wraps to 0, and the whole text is compared.
            EXPECT_EQ(text.substr(text.find('\n') + 1), row.secondLine) << row.name;
        }
    }
}

// The same QuickTime clip opens in the tests above; the missing demuxer alone turns it into a file
// that is no DV clip.
TEST(FrameSource, WithoutADemuxerAQuickTimeClipIsNoClip)
{
    DvClip clip;
    ErrorBoxRecorder boxes;
    EXPECT_FALSE(clip.Open(fixtures::CachedClipIn(Tape(fixtures::DvSystem::Pal),
                                                  DvContainer::QuickTime)));
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringNotDvClip});
}
