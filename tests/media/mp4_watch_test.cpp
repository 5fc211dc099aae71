// SPDX-License-Identifier: GPL-3.0-or-later
// The MP4 of real DV clips, read back as a viewer's programs read it:
// ffprobe finds H.264 and AAC at the square-pixel size, every frame of the
// clip, its scenes as chapters and its recording's start; a frame from the
// middle of each run shows that run's caption where its BMP subpicture has
// it, in the colour number's screen colour at its contrast over the picture;
// a browser plays the file; STOP and signals leave no part of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <QImage>
#include <QRect>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/script_text.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"
#include "reader/dv_avi_file.h"
#include "render/color_table.h"
#include "res/string_table.h"
#include "tests/batch/batch_run.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/job/job_test_support.h"
#include "tests/media/output_job_run.h"
#include "tests/media/signals_while_encoding.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb RgbOf(QRgb pixel)
{
    return {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
}

Rgb RgbOfColorref(COLORREF color)
{
    return {double(color & 0xFF), double((color >> 8) & 0xFF), double((color >> 16) & 0xFF)};
}

// What a colour at contrast level (0 to 15) shows over the picture.
Rgb Blend(const Rgb& over, const Rgb& picture, int level)
{
    const double a = level / 15.0;
    return {picture.r + (over.r - picture.r) * a, picture.g + (over.g - picture.g) * a,
            picture.b + (over.b - picture.b) * a};
}

double Distance(const Rgb& a, const Rgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string Output(const std::vector<std::string>& argv)
{
    fixtures::Command command;
    command.argv = argv;
    const fixtures::CommandResult result = fixtures::RunCommand(command);
    EXPECT_TRUE(result.succeeded()) << fixtures::DescribeCommand(command) << "\n" << result.output;
    return result.output;
}

struct FlatClip {
    bool pal = true;
    bool wide = false;
    std::vector<fixtures::DvScene> scenes;

    double Rate() const { return pal ? 25.0 : 30000.0 / 1001.0; }
    uint32_t Frames() const
    {
        uint32_t frames = 0;
        for (const auto& scene : scenes) {
            frames += scene.frames;
        }
        return frames;
    }
};

// One grey picture all through, so the caption's ink is every pixel that
// differs from it; each scene recorded from its own clock reading.
bool MakeFlatClip(const FlatClip& clip, const fixtures::TempDir& folder, const std::string& avi)
{
    std::vector<std::string> parts;
    for (size_t n = 0; n < clip.scenes.size(); ++n) {
        const fixtures::DvScene& scene = clip.scenes[n];
        const std::string rate = clip.pal ? "25" : "30000/1001";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.4f", (scene.frames - 0.5) / clip.Rate());
        char when[32];
        const auto& at = scene.start;
        std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02dZ", at.year, at.month,
                      at.day, at.hour, at.minute, at.second);
        parts.push_back(folder.file("part" + std::to_string(n) + ".dv"));
        Output({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                std::string("color=c=0x707070:size=720x") + (clip.pal ? "576" : "480") +
                    ":rate=" + rate + ":duration=" + seconds,
                "-f", "lavfi", "-t", std::to_string(scene.frames / clip.Rate() + 0.2), "-i",
                "anullsrc=r=48000:cl=stereo", "-target", clip.pal ? "pal-dv" : "ntsc-dv",
                "-aspect", clip.wide ? "16:9" : "4:3", "-metadata",
                std::string("creation_time=") + when, "-f", "dv", parts.back()});
    }
    const std::string raw = folder.file("clip.dv");
    if (!fixtures::ConcatenateFiles(parts, raw)) {
        return false;
    }
    Output({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", raw, "-c", "copy", avi});
    return fs::exists(avi);
}

using Mp4Run = OutputJobRun;

// The runs of the script, as frames from and up to.
std::vector<std::pair<uint32_t, uint32_t>> Runs(const std::string& script, double rate)
{
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    const std::regex event("\\d+\\t(\\d+):(\\d+):(\\d+):(\\d+)\\t(\\d+):(\\d+):(\\d+):(\\d+)\\t");
    const std::string text = ReadWholeFile(script);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), event);
         it != std::sregex_iterator(); ++it) {
        const auto frame = [&](int first) {
            const int seconds = std::stoi((*it)[first]) * 3600 + std::stoi((*it)[first + 1]) * 60 +
                                std::stoi((*it)[first + 2]);
            return uint32_t(std::lround(seconds * std::round(rate))) +
                   uint32_t(std::stoi((*it)[first + 3]));
        };
        runs.emplace_back(frame(1), frame(5));
    }
    return runs;
}

// Frame n of the MP4, decoded by ffmpeg to RGB.
QImage FrameOf(const std::string& mp4, uint32_t n, const std::string& png)
{
    Output({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", mp4, "-vf",
            "select=eq(n\\," + std::to_string(n) + ")", "-vsync", "0", "-frames:v", "1", png});
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

// The pixels of a BMP subpicture that are not background (white).
QRect InkBox(const QImage& bmp)
{
    QRect box;
    for (int y = 0; y < bmp.height(); ++y) {
        for (int x = 0; x < bmp.width(); ++x) {
            if ((bmp.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QRect ChangedBox(const QImage& frame, const Rgb& picture, double threshold)
{
    QRect box;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (Distance(RgbOf(frame.pixel(x, y)), picture) > threshold) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The BMP's text pixels (black) that lie deep inside the strokes, where
// neither scaling nor chroma sampling reach the outline.
std::vector<QPoint> DeepTextPixels(const QImage& bmp)
{
    constexpr int kDepth = 2;
    const auto isText = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < bmp.width() && y < bmp.height() &&
               (bmp.pixel(x, y) & 0xFFFFFF) == 0;
    };
    std::vector<QPoint> deep;
    for (int y = 0; y < bmp.height(); ++y) {
        for (int x = 0; x < bmp.width(); ++x) {
            bool inside = true;
            for (int dy = -kDepth; dy <= kDepth && inside; ++dy) {
                for (int dx = -kDepth; dx <= kDepth && inside; ++dx) {
                    inside = isText(x + dx, y + dy);
                }
            }
            if (inside) {
                deep.emplace_back(x, y);
            }
        }
    }
    return deep;
}

// Where BMP pixel at lands in a frame scaled by sx, sy: its centre.
QPoint Scaled(QPoint at, double sx, double sy)
{
    return {int((at.x() + 0.5) * sx), int((at.y() + 0.5) * sy)};
}

Rgb MeanOver(const QImage& frame, const std::vector<QPoint>& pixels, double sx, double sy)
{
    Rgb sum;
    for (const QPoint& at : pixels) {
        const Rgb pixel = RgbOf(frame.pixel(Scaled(at, sx, sy)));
        sum = {sum.r + pixel.r, sum.g + pixel.g, sum.b + pixel.b};
    }
    const double n = std::max<double>(1, pixels.size());
    return {sum.r / n, sum.g / n, sum.b / n};
}

struct WatchCase {
    const char* name;
    bool pal;
    bool wide;
    int width, height;
    int32_t color1, contrast1, color2, contrast2;
};

FlatClip TwoScenes(bool pal, bool wide)
{
    FlatClip clip{pal, wide, {}};
    const uint32_t first = pal ? 40 : 45;
    clip.scenes = {fixtures::DvScene{first, fixtures::ClockReading{2003, 8, 15, 14, 45, 29}},
                   fixtures::DvScene{35, fixtures::ClockReading{2003, 8, 15, 16, 0, 0}}};
    return clip;
}

std::string Probe(const std::string& mp4, const std::vector<std::string>& what)
{
    std::vector<std::string> argv{"ffprobe", "-v", "error"};
    argv.insert(argv.end(), what.begin(), what.end());
    argv.insert(argv.end(), {"-of", "default=noprint_wrappers=1", mp4});
    return Output(argv);
}

}  // namespace

class Mp4OfAClip : public ::testing::TestWithParam<WatchCase> {};

TEST_P(Mp4OfAClip, PlaysWithItsCaptionsChaptersAndStreams)
{
    const WatchCase& row = GetParam();
    const FlatClip clip = TwoScenes(row.pal, row.wide);
    Mp4Run run;
    const std::string avi = run.file("clip.avi");
    ASSERT_TRUE(MakeFlatClip(clip, run.folder, avi));
    // Large and bold, so the strokes have an inside that keeps its colour.
    run.settings.font.lfHeight = -56;
    run.settings.font.lfWeight = 700;
    run.settings.color1 = row.color1;
    run.settings.contrast1 = row.contrast1;
    run.settings.color2 = row.color2;
    run.settings.contrast2 = row.contrast2;
    run.settings.clockzone = 1;  // the camera's fields as UTC, on every machine
    ASSERT_EQ(run.run(avi, kFormatSst | kFormatMp4), JobOutcome::Finished);
    const std::string mp4 = run.file("tape.mp4");
    EXPECT_FALSE(fs::exists(run.file("tape.mp4.part")));

    const std::string video = Probe(mp4, {"-count_frames", "-select_streams", "v", "-show_entries",
                                          "stream=codec_name,width,height,sample_aspect_ratio,"
                                          "nb_read_frames,duration,pix_fmt"});
    EXPECT_THAT(video, HasSubstr("codec_name=h264"));
    EXPECT_THAT(video, HasSubstr("width=" + std::to_string(row.width)));
    EXPECT_THAT(video, HasSubstr("height=" + std::to_string(row.height)));
    EXPECT_THAT(video, HasSubstr("sample_aspect_ratio=1:1"));
    EXPECT_THAT(video, HasSubstr("pix_fmt=yuv420p"));
    EXPECT_THAT(video, HasSubstr("nb_read_frames=" + std::to_string(clip.Frames())));
    const std::string sound = Probe(mp4, {"-select_streams", "a", "-show_entries",
                                          "stream=codec_name,sample_rate"});
    EXPECT_THAT(sound, HasSubstr("codec_name=aac"));
    EXPECT_THAT(sound, HasSubstr("sample_rate=48000"));
    const std::string format = Probe(mp4, {"-show_entries", "format=duration:format_tags=creation_time"});
    EXPECT_THAT(format, HasSubstr("TAG:creation_time=2003-08-15T14:45:29.000000Z"));
    const std::smatch duration = [&] {
        std::smatch match;
        std::regex_search(format, match, std::regex("duration=([0-9.]+)"));
        return match;
    }();
    ASSERT_FALSE(duration.empty()) << format;
    EXPECT_NEAR(std::stod(duration[1]), clip.Frames() / clip.Rate(), 0.0015) << format;

    // Chapters at the scenes, to the container's millisecond.
    const std::string chapters = Output({"ffprobe", "-v", "error", "-show_entries",
                                         "chapter=start_time,end_time", "-of", "csv=p=0", mp4});
    std::istringstream lines(chapters);
    std::vector<std::pair<double, double>> times;
    for (std::string line; std::getline(lines, line);) {
        times.emplace_back(std::stod(line), std::stod(line.substr(line.find(',') + 1)));
    }
    ASSERT_EQ(times.size(), 2u) << chapters;
    const double second = clip.scenes[0].frames / clip.Rate();
    EXPECT_EQ(times[0].first, 0.0) << chapters;
    EXPECT_NEAR(times[0].second, second, 0.0006) << chapters;
    EXPECT_NEAR(times[1].first, second, 0.0006) << chapters;
    EXPECT_NEAR(times[1].second, clip.Frames() / clip.Rate(), 0.0006) << chapters;

    // A frame from the middle of each run against the run's BMP.
    const double sx = row.width / 720.0;
    const double sy = row.height / (row.pal ? 576.0 : 480.0);
    const auto runs = Runs(run.file("tape.sst"), clip.Rate());
    ASSERT_EQ(runs.size(), size_t(run.target.count(WM_SUBPICTURE_DONE)));
    for (size_t n = 0; n < runs.size(); ++n) {
        const uint32_t middle = (runs[n].first + runs[n].second) / 2;
        const QImage frame = FrameOf(mp4, middle, run.file("frame.png"));
        const QImage bmp(QString::fromStdString(run.file(BitmapName("tape", int(n + 1)))));
        ASSERT_FALSE(frame.isNull() || bmp.isNull()) << "run " << n;
        const Rgb picture = RgbOf(frame.pixel(4, 4));
        const Rgb text = Blend(RgbOfColorref(ColorTableEntry(row.color1)), picture, row.contrast1);
        const Rgb outline = Blend(RgbOfColorref(ColorTableEntry(row.color2)), picture, row.contrast2);
        const double threshold = std::min(Distance(text, picture), Distance(outline, picture)) / 2;
        const QRect ink = InkBox(bmp);
        const QRect expectedBox(QPoint(int(std::floor(ink.left() * sx)), int(std::floor(ink.top() * sy))),
                                QPoint(int(std::ceil((ink.right() + 1) * sx)) - 1,
                                       int(std::ceil((ink.bottom() + 1) * sy)) - 1));
        const QRect changed = ChangedBox(frame, picture, threshold);
        EXPECT_LE(std::abs(changed.left() - expectedBox.left()), 2) << "run " << n;
        EXPECT_LE(std::abs(changed.right() - expectedBox.right()), 2) << "run " << n;
        EXPECT_LE(std::abs(changed.top() - expectedBox.top()), 2) << "run " << n;
        EXPECT_LE(std::abs(changed.bottom() - expectedBox.bottom()), 2) << "run " << n;
        const std::vector<QPoint> deep = DeepTextPixels(bmp);
        ASSERT_GT(deep.size(), 20u) << "run " << n << ": the strokes have an inside";
        const Rgb shown = MeanOver(frame, deep, sx, sy);
        EXPECT_LE(Distance(shown, text), 8)
            << "run " << n << ": shown " << shown.r << "," << shown.g << "," << shown.b
            << ", expected " << text.r << "," << text.g << "," << text.b;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, Mp4OfAClip,
    ::testing::Values(
        // Yellow text, solid, its black outline at about half.
        WatchCase{"Pal43", true, false, 768, 576, 6, 15, 2, 7},
        // White text at two thirds over a red outline.
        WatchCase{"Pal169", true, true, 1024, 576, 3, 10, 1, 12},
        WatchCase{"Ntsc43", false, false, 640, 480, 4, 8, 0, 15},
        WatchCase{"Ntsc169", false, true, 854, 480, 5, 15, 2, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// Debian's browser plays the file: it reads its length and size, and draws a
// frame the way ffmpeg decodes it.
TEST(Mp4, ABrowserPlaysIt)
{
    const FlatClip clip = TwoScenes(true, false);
    Mp4Run run;
    const std::string avi = run.file("clip.avi");
    ASSERT_TRUE(MakeFlatClip(clip, run.folder, avi));
    run.settings.font.lfHeight = -56;
    run.settings.font.lfWeight = 700;
    // Light grey: a colour no channel of which the two decoders clip.
    run.settings.color1 = 9;
    run.settings.contrast1 = 15;
    ASSERT_EQ(run.run(avi, kFormatSst | kFormatMp4), JobOutcome::Finished);
    constexpr uint32_t kFrame = 12;
    const QImage frame = FrameOf(run.file("tape.mp4"), kFrame, run.file("frame.png"));
    // A point deep inside a stroke of the caption, where the chroma
    // upsampling of the two decoders agrees.
    const std::vector<QPoint> deep =
        DeepTextPixels(QImage(QString::fromStdString(run.file("tape.0001.bmp"))));
    ASSERT_FALSE(deep.empty());
    const QPoint at = Scaled(deep[deep.size() / 2], 768 / 720.0, 1.0);
    std::ofstream(run.file("play.html"))
        << "<!doctype html><html><body><script>\n"
           "const v = document.createElement('video');\n"
           "v.muted = true; v.preload = 'auto';\n"
           "const say = (t) => { console.log('RESULT ' + t); window.close(); };\n"
           "v.addEventListener('error', () => say('error ' + (v.error ? v.error.message : '')));\n"
           "v.addEventListener('loadeddata', () => { v.currentTime = " << (kFrame + 0.5) / 25.0 << "; });\n"
           "v.addEventListener('seeked', () => {\n"
           "  const c = document.createElement('canvas');\n"
           "  c.width = v.videoWidth; c.height = v.videoHeight;\n"
           "  const g = c.getContext('2d'); g.drawImage(v, 0, 0);\n"
           "  const p = g.getImageData(" << at.x() << ", " << at.y() << ", 1, 1).data;\n"
           "  say('duration=' + v.duration + ' size=' + v.videoWidth + 'x' + v.videoHeight +\n"
           "      ' pixel=' + p[0] + ',' + p[1] + ',' + p[2]);\n"
           "});\n"
           "v.src = 'tape.mp4'; document.body.appendChild(v);\n"
           "</script></body></html>\n";
    fixtures::Command command;
    command.argv = {"chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
                    "--allow-file-access-from-files", "--enable-logging=stderr", "--v=0",
                    "--user-data-dir=" + run.file("profile"), "file://" + run.file("play.html")};
    command.timeoutSeconds = 60;
    const fixtures::CommandResult result = fixtures::RunCommand(command);
    std::smatch said;
    ASSERT_TRUE(std::regex_search(result.output, said,
                                  std::regex("RESULT duration=([0-9.]+) size=(\\d+x\\d+) "
                                             "pixel=(\\d+),(\\d+),(\\d+)")))
        << fixtures::DescribeCommand(command) << "\n" << result.output;
    EXPECT_NEAR(std::stod(said[1]), clip.Frames() / 25.0, 0.001);
    EXPECT_EQ(said[2], "768x576");
    const Rgb drawn{std::stod(said[3]), std::stod(said[4]), std::stod(said[5])};
    const Rgb decoded = RgbOf(frame.pixel(at));
    EXPECT_LE(Distance(drawn, decoded), 12)
        << "at " << at.x() << "," << at.y() << ": the browser drew " << drawn.r << "," << drawn.g
        << "," << drawn.b << ", ffmpeg decoded " << decoded.r << "," << decoded.g << "," << decoded.b;
    EXPECT_GT(Distance(drawn, RgbOf(frame.pixel(4, 4))), 60) << "the caption is in the picture";
}

// STOP while the MP4 is encoded: the script and its bitmaps stay whole, no
// part of the MP4 is left.
TEST(Mp4, StopWhileEncodingLeavesNoPartOfIt)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    Mp4Run run;
    run.target.onPost = [&run](const PostedMessage& posted) {
        if (posted.message == WM_JOB_STAGE && posted.wParam == uintptr_t(JobStage::EncodingMp4) &&
            posted.lParam > 0) {
            run.running = 0;
        }
    };
    ASSERT_EQ(run.run(clip, kFormatSst | kFormatMp4), JobOutcome::Stopped);
    EXPECT_FALSE(fs::exists(run.file("tape.mp4")));
    EXPECT_FALSE(fs::exists(run.file("tape.mp4.part")));
    EXPECT_THAT(ReadWholeFile(run.file("tape.sst")), HasSubstr("tape.0004.bmp"));
    EXPECT_TRUE(fs::exists(run.file("tape.0004.bmp")));
}

// Ctrl-C and SIGTERM while orlecto-batch encodes the MP4: the command ends
// with the shell's status, no part of the MP4 is left, the script and
// bitmaps are whole.
TEST(Mp4, SignalsWhileEncodingLeaveNoPartOfIt)
{
    ExpectSignalsWhileEncodingLeaveOnlyTheScript("sst,mp4", "tape.mp4.part");
}

// A clip named with a colon, given relative to the working folder, is a
// file, not a protocol of FFmpeg's ("tape" in tape:1.avi).
TEST(Mp4, ClipNamedLikeAProtocolIsReadAsAFile)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    Mp4Run run;
    fs::copy_file(clip, run.file("tape:1.avi"));
    const fs::path before = fs::current_path();
    fs::current_path(run.folder.path());
    const JobOutcome outcome = run.run("tape:1.avi", kFormatMp4);
    fs::current_path(before);
    EXPECT_EQ(outcome, JobOutcome::Finished);
    EXPECT_THAT(Probe(run.file("tape.mp4"), {"-show_entries", "stream=codec_name"}),
                HasSubstr("codec_name=h264"));
}

// A disk that fills up while the MP4 is written: the error box names the
// file and why, no part of it is left, the other outputs stay whole.
TEST(Mp4, FullDiskLeavesNoPartOfIt)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    Mp4Run run;
    const std::string disk = run.file("small");
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=32k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    JobOutcome outcome{};
    std::vector<int> boxes;
    std::vector<std::string> texts;
    {
        const ErrorBoxRecorder recorder;
        run.settings.source = clip;
        run.settings.targetdir = disk;
        run.settings.pattern = "tape";
        run.settings.formats = kFormatSrt | kFormatMp4;
        DvAviFile reader;
        ReaderScanClip scanClip(reader);
        outcome = ScanJob(run.settings, scanClip, &run.target, run.running).Run();
        boxes = recorder.numbers();
        texts = recorder.texts();
    }
    const std::vector<std::string> left = batch_test::FileNames(disk);
    ::umount2(disk.c_str(), MNT_DETACH);
    EXPECT_EQ(outcome, JobOutcome::WriteFailed);
    EXPECT_EQ(boxes, std::vector<int>{kStringVideoFileNotMade});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], HasSubstr("tape.mp4"));
    EXPECT_THAT(texts[0], HasSubstr("No space left on device"));
    EXPECT_EQ(left, std::vector<std::string>{"tape.srt"});
}
