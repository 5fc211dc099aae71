// SPDX-License-Identifier: GPL-3.0-or-later
// Frame by frame, what players show of the timed lists of real PAL and NTSC
// clips with gaps: the spumux list authored into a DVD title by spumux and
// dvdauthor with the commands the README gives, the title decoded by FFmpeg
// over a flat picture; the SubRip and WebVTT files by their times and drawn
// by libass (ffmpeg's subtitles filter). Every frame of a run shows its
// caption and no other frame does.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dvd_subtitle_reader.h"
#include "job/output_formats.h"
#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/spumux_output.h"
#include "job_test_support.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"

using fixtures::ClockReading;
using fixtures::DvClipRecipe;
using fixtures::DvScene;
using fixtures::DvSystem;

namespace {

// The frames first to end - 1 of one subpicture.
struct Run {
    uint32_t first;
    uint32_t end;
};

struct DiscCase {
    const char* name;
    DvSystem system;
    std::vector<DvScene> scenes;
    int32_t step;
    std::vector<Run> runs;
    bool drawnByLibass;  // the text files drawn too, not only timed
};

// A camcorder clock that read 2069 gives frames without a recording time
// (two-digit year 69 lies past 2038).
constexpr ClockReading kNoTime{2069, 5, 5, 10, 0, 0};

// ffmpeg's DV muxer moves the clock on every 25 frames (PAL) or 30 (NTSC)
// from each scene's start. A minute turns inside the first scene, a gap
// without time follows it, then two seconds of another minute and a scene on
// the next day that runs to the clip's end.
std::vector<DvScene> GapScenes(DvSystem system)
{
    const bool pal = system == DvSystem::Pal;
    return {DvScene{pal ? 37u : 40u, ClockReading{2003, 8, 15, 14, 45, 59}}, DvScene{8, kNoTime},
            DvScene{pal ? 30u : 36u, ClockReading{2003, 8, 15, 14, 47, 10}},
            DvScene{pal ? 13u : 12u, ClockReading{2003, 8, 16, 9, 0, 0}}};
}

// One recording between frames without time at the start and the end.
std::vector<DvScene> NoTimeScenes()
{
    return {DvScene{6, kNoTime}, DvScene{20, ClockReading{2003, 8, 15, 10, 0, 0}},
            DvScene{5, kNoTime}};
}

std::vector<DiscCase> DiscCases()
{
    const DvSystem pal = DvSystem::Pal;
    const DvSystem ntsc = DvSystem::Ntsc;
    return {
        {"PAL gap, second",
         pal,
         GapScenes(pal),
         0,
         {{0, 25}, {25, 37}, {45, 70}, {70, 75}, {75, 88}},
         true},
        {"PAL gap, minute", pal, GapScenes(pal), 1, {{0, 25}, {25, 37}, {45, 75}, {75, 88}}, false},
        {"PAL gap, day", pal, GapScenes(pal), 2, {{0, 37}, {45, 75}, {75, 88}}, false},
        {"PAL no time at both ends", pal, NoTimeScenes(), 0, {{6, 26}}, true},
        {"NTSC gap, second",
         ntsc,
         GapScenes(ntsc),
         0,
         {{0, 30}, {30, 40}, {48, 78}, {78, 84}, {84, 96}},
         true},
        {"NTSC gap, minute",
         ntsc,
         GapScenes(ntsc),
         1,
         {{0, 30}, {30, 40}, {48, 84}, {84, 96}},
         false},
        {"NTSC gap, day", ntsc, GapScenes(ntsc), 2, {{0, 40}, {48, 84}, {84, 96}}, false},
        {"NTSC no time at both ends", ntsc, NoTimeScenes(), 0, {{6, 26}}, true},
    };
}

bool Pal(DvSystem system)
{
    return system == DvSystem::Pal;
}

double Rate(DvSystem system)
{
    return Pal(system) ? 25.0 : 30000.0 / 1001.0;
}

// A flat grey picture of the system's size and rate, as a lavfi source.
std::string FlatPicture(DvSystem system)
{
    return Pal(system) ? "color=c=0x808080:size=720x576:rate=25"
                       : "color=c=0x808080:size=720x480:rate=30000/1001";
}

// Frames past the clip's end that are checked too: the last caption must
// be gone there.
constexpr uint32_t kFramesAfterTheClip = 4;

// Grey levels of decoded frames.
struct GreyFrames {
    int width = 0;
    int height = 0;
    std::string bytes;

    size_t count() const { return bytes.size() / size_t(width * height); }
    std::string_view frame(size_t n) const
    {
        return std::string_view(bytes).substr(n * size_t(width * height), size_t(width * height));
    }
    // The pixels that differ from the frame's top left corner, which no
    // caption reaches.
    std::vector<int> marked(size_t n) const
    {
        const std::string_view pixels = frame(n);
        std::vector<int> at;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != pixels[0]) {
                at.push_back(int(i));
            }
        }
        return at;
    }
};

// Runs ffmpeg to write `frames` frames of grey levels and reads them.
GreyFrames FfmpegGreyFrames(std::vector<std::string> argv, DvSystem system, uint32_t frames,
                            const std::string& path)
{
    argv.insert(argv.begin(), {"ffmpeg", "-nostdin", "-loglevel", "error", "-y"});
    for (const std::string& tail :
         {std::string("-frames:v"), std::to_string(frames), std::string("-f"),
          std::string("rawvideo"), std::string("-pix_fmt"), std::string("gray"), path}) {
        argv.push_back(tail);
    }
    fixtures::Command command;
    command.argv = argv;
    const fixtures::CommandResult result = fixtures::RunCommand(command);
    EXPECT_TRUE(result.succeeded()) << fixtures::DescribeCommand(command) << "\n" << result.output;
    GreyFrames grey{720, Pal(system) ? 576 : 480, ReadWholeFile(path)};
    EXPECT_EQ(grey.count(), frames);
    return grey;
}

// The time lies after the start of frame - 1 and not after the start of
// frame, so a player shows what is due at it from that frame on.
void ExpectOnFrame(double seconds, uint32_t frame, double rate, const std::string& what)
{
    constexpr double kRounding = 1e-6;
    EXPECT_LE(seconds, frame / rate + kRounding)
        << what << " at " << seconds << ", frame " << frame;
    EXPECT_GT(seconds, (frame - 1.0) / rate + kRounding)
        << what << " at " << seconds << ", frame " << frame;
}

// The run that frame n belongs to, or -1.
int RunOf(const std::vector<Run>& runs, uint32_t n)
{
    for (size_t k = 0; k < runs.size(); ++k) {
        if (runs[k].first <= n && n < runs[k].end) {
            return int(k);
        }
    }
    return -1;
}

// The pixels a PNG subpicture does not leave clear, as offsets into a grey
// frame of its size.
std::vector<int> OpaquePixels(const std::string& path)
{
    const QImage png = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
    std::vector<int> at;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            if (qAlpha(png.pixel(x, y)) != 0) {
                at.push_back(y * png.width() + x);
            }
        }
    }
    return at;
}

struct DiscRun {
    fixtures::TempDir folder;
    uint32_t frames = 0;

    std::string file(const std::string& name) const { return folder.file(name); }
};

// The scan with the spumux, SubRip and WebVTT outputs.
bool WriteLists(const std::string& clipPath, int32_t step, DiscRun& run)
{
    SettingsValues settings;
    settings.source = clipPath;
    settings.targetdir = run.folder.path();
    settings.pattern = "trip";
    settings.step = step;
    settings.formats = kFormatSpumux | kFormatSrt | kFormatVtt;
    DvAviFile reader;
    ReaderScanClip clip(reader);
    RecordingTarget target;
    std::atomic<int> running{1};
    return ScanJob(settings, clip, &target, running).Run() == JobOutcome::Finished;
}

// The README's commands, in the target folder, on a flat movie as long as
// the clip and a little more. Answers dvdauthor's remarks.
std::string AuthorDisc(DvSystem system, const DiscRun& run)
{
    fixtures::Command movie;
    movie.argv = {"ffmpeg",
                  "-nostdin",
                  "-loglevel",
                  "error",
                  "-y",
                  "-f",
                  "lavfi",
                  "-i",
                  FlatPicture(system),
                  "-frames:v",
                  std::to_string(run.frames + kFramesAfterTheClip),
                  "-target",
                  Pal(system) ? "pal-dvd" : "ntsc-dvd",
                  "-an",
                  run.file("trip.mpg")};
    const fixtures::CommandResult made = fixtures::RunCommand(movie);
    EXPECT_TRUE(made.succeeded()) << made.output;
    fixtures::Command author;
    author.argv = {"sh", "-c",
                   "spumux trip.spumux.xml < trip.mpg > trip-subtitled.mpg && "
                   "dvdauthor -o dvd -t trip-subtitled.mpg && "
                   "VIDEO_FORMAT=\"$0\" dvdauthor -o dvd -T",
                   Pal(system) ? "PAL" : "NTSC"};
    author.workingDirectory = run.folder.path();
    const fixtures::CommandResult authored = fixtures::RunCommand(author);
    EXPECT_TRUE(authored.succeeded()) << authored.output;
    return authored.output;
}

// The first time stamp of the title's video, in 90 kHz ticks.
std::string VideoStartTicks(const std::string& vob)
{
    fixtures::Command probe;
    probe.argv = {"ffprobe",
                  "-v",
                  "error",
                  "-select_streams",
                  "v:0",
                  "-show_entries",
                  "stream=start_pts",
                  "-of",
                  "default=noprint_wrappers=1:nokey=1",
                  vob};
    const fixtures::CommandResult probed = fixtures::RunCommand(probe);
    EXPECT_TRUE(probed.succeeded()) << probed.output;
    return probed.output.substr(0, probed.output.find_first_not_of("0123456789"));
}

// ffmpeg shows nothing on a title's first frame and the title's first
// subpicture one frame late (a player that reads the disc through libdvdnav
// shows both): those frames may be clear where a caption belongs.
bool FfmpegShowsLate(const std::vector<Run>& runs, uint32_t n)
{
    return n == 0 || n == runs.front().first;
}

// Every frame of the title decoded by ffmpeg over a flat picture that starts
// with the title's video: the run's PNG where a run is, nothing elsewhere.
// The times are kept as the title has them (-copyts) and the picture moved to
// the video's first time stamp: left to itself, ffmpeg 5.1 counted the
// subpictures from the first one, so a title whose first caption begins at
// frame 6 showed every caption 5 frames early. The title's own video is no
// base either: its packets lie half a second ahead of the subpictures in the
// file, and ffmpeg then showed each caption about that much late.
void ExpectDiscFrames(const DiscCase& disc, const DiscRun& run)
{
    const uint32_t frames = run.frames + kFramesAfterTheClip;
    const std::string vob = run.file("dvd/VIDEO_TS/VTS_01_1.VOB");
    const std::string start = VideoStartTicks(vob);
    ASSERT_FALSE(start.empty());
    const GreyFrames grey =
        FfmpegGreyFrames({"-copyts", "-ifo_palette", run.file("dvd/VIDEO_TS/VTS_01_0.IFO"), "-i",
                          vob, "-f", "lavfi", "-i", FlatPicture(disc.system), "-filter_complex",
                          "[1:v]settb=1/90000,setpts=PTS+" + start + "[flat];[flat][0:s]overlay"},
                         disc.system, frames, run.file("disc.grey"));
    ASSERT_EQ(grey.count(), frames);
    std::vector<std::vector<int>> pictures;
    for (size_t k = 0; k < disc.runs.size(); ++k) {
        pictures.push_back(OpaquePixels(run.file(PngName("trip", int(k + 1)))));
        ASSERT_FALSE(pictures.back().empty()) << k;
    }
    std::string late;
    for (uint32_t n = 0; n < frames; ++n) {
        const int k = RunOf(disc.runs, n);
        const std::vector<int> shown = grey.marked(n);
        if (k >= 0 && shown.empty() && FfmpegShowsLate(disc.runs, n)) {
            late += ' ' + std::to_string(n);
            continue;
        }
        EXPECT_TRUE(shown == (k >= 0 ? pictures[size_t(k)] : std::vector<int>()))
            << "frame " << n << " of run " << k << ": " << shown.size() << " pixels shown";
    }
    std::printf("[   NOTE   ] %s: ffmpeg showed no caption on the disc's frames%s\n", disc.name,
                late.c_str());
}

// The subpictures' own times as FFmpeg's decoder reads them from the title:
// each shows from its run's first frame and is gone at the frame after it.
void ExpectDiscTimes(const DiscCase& disc, const DiscRun& run)
{
    const std::vector<DecodedSubpicture> decoded =
        DecodeDvdSubtitles(run.file("dvd/VIDEO_TS/VTS_01_1.VOB"));
    ASSERT_EQ(decoded.size(), disc.runs.size());
    for (size_t k = 0; k < decoded.size(); ++k) {
        SCOPED_TRACE("subpicture " + std::to_string(k + 1));
        ExpectOnFrame(decoded[k].start, disc.runs[k].first, Rate(disc.system), "shown");
        ExpectOnFrame(decoded[k].end, disc.runs[k].end, Rate(disc.system), "gone");
    }
}

// Each cue starts and ends after the frame before its frame starts and not
// after its frame starts.
void ExpectCueTimes(const DiscCase& disc, const DiscRun& run)
{
    const double rate = Rate(disc.system);
    for (const char* name : {"trip.srt", "trip.vtt"}) {
        const std::string text = ReadWholeFile(run.file(name));
        std::vector<std::pair<double, double>> cues;
        int h1, m1, s1, ms1, h2, m2, s2, ms2;
        for (size_t at = text.find(" --> "); at != std::string::npos;
             at = text.find(" --> ", at + 1)) {
            ASSERT_GE(at, 12u);
            ASSERT_EQ(std::sscanf(text.c_str() + at - 12, "%d:%d:%d%*c%d --> %d:%d:%d%*c%d", &h1,
                                  &m1, &s1, &ms1, &h2, &m2, &s2, &ms2),
                      8);
            cues.emplace_back(((h1 * 60 + m1) * 60 + s1) + ms1 / 1000.0,
                              ((h2 * 60 + m2) * 60 + s2) + ms2 / 1000.0);
        }
        ASSERT_EQ(cues.size(), disc.runs.size()) << name;
        for (size_t k = 0; k < cues.size(); ++k) {
            const std::string cue = std::string(name) + " cue " + std::to_string(k + 1);
            ExpectOnFrame(cues[k].first, disc.runs[k].first, rate, cue + " start");
            ExpectOnFrame(cues[k].second, disc.runs[k].end, rate, cue + " end");
        }
    }
}

// Every frame drawn by libass: the same caption on all frames of a run,
// another one on the next run, a flat picture where no run is.
void ExpectLibassFrames(const DiscCase& disc, const DiscRun& run, const char* name)
{
    SCOPED_TRACE(name);
    const uint32_t frames = run.frames + kFramesAfterTheClip;
    const GreyFrames grey = FfmpegGreyFrames({"-f", "lavfi", "-i", FlatPicture(disc.system), "-vf",
                                              std::string("subtitles=") + run.file(name)},
                                             disc.system, frames, run.file("burned.grey"));
    ASSERT_EQ(grey.count(), frames);
    std::vector<std::string_view> middles;
    for (const Run& own : disc.runs) {
        middles.push_back(grey.frame((own.first + own.end) / 2));
        EXPECT_FALSE(grey.marked((own.first + own.end) / 2).empty()) << "run " << middles.size();
    }
    for (uint32_t n = 0; n < frames; ++n) {
        const int k = RunOf(disc.runs, n);
        if (k < 0) {
            EXPECT_TRUE(grey.marked(n).empty()) << "frame " << n << " outside the runs";
            continue;
        }
        EXPECT_TRUE(grey.frame(n) == middles[size_t(k)]) << "frame " << n << " of run " << k;
        if (k > 0 && disc.runs[size_t(k) - 1].end == n) {
            EXPECT_FALSE(grey.frame(n - 1) == grey.frame(n)) << "no change at frame " << n;
        }
    }
}

bool HaveTools()
{
    return std::system(
               "command -v spumux >/dev/null && command -v dvdauthor >/dev/null && "
               "command -v ffmpeg >/dev/null") == 0;
}

}  // namespace

TEST(DiscFrames, EveryFrameShowsItsRunsCaption)
{
    if (!HaveTools()) {
        GTEST_SKIP() << "spumux, dvdauthor or ffmpeg is missing (scripts/setup installs them)";
    }
    for (const DiscCase& disc : DiscCases()) {
        SCOPED_TRACE(disc.name);
        DvClipRecipe recipe;
        recipe.system = disc.system;
        recipe.scenes = disc.scenes;
        const std::string& clip = fixtures::CachedDvClip(recipe);
        ASSERT_FALSE(clip.empty());
        DiscRun run;
        run.frames = recipe.TotalFrames();
        ASSERT_TRUE(WriteLists(clip, disc.step, run));

        const std::string authored = AuthorDisc(disc.system, run);
        EXPECT_EQ(authored.find("moves backwards"), std::string::npos) << authored;
        ExpectDiscFrames(disc, run);
        ExpectDiscTimes(disc, run);
        ExpectCueTimes(disc, run);
        if (disc.drawnByLibass) {
            ExpectLibassFrames(disc, run, "trip.srt");
            ExpectLibassFrames(disc, run, "trip.vtt");
        }
    }
}
