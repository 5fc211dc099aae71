// SPDX-License-Identifier: GPL-3.0-or-later
// Every output of one scan on real DV clips: the spumux list and its PNGs,
// muxed by spumux onto an MPEG-2 that ffmpeg made and decoded back by FFmpeg;
// the SubRip and WebVTT files read by ffmpeg; the script and its BMPs as the
// default run writes them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "dvd_subtitle_reader.h"
#include "job/output_formats.h"
#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/script_text.h"
#include "job/spumux_output.h"
#include "job_test_support.h"
#include "render/caption_text.h"
#include "render/color_table.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"

namespace fs = std::filesystem;
using fixtures::ClockReading;
using fixtures::DvClipRecipe;
using fixtures::DvScene;
using fixtures::DvSystem;

namespace {

// A run as the clip's recording times give it, independent of the job:
// frames first to end - 1 of one recorded second.
struct ExpectedRun {
    uint32_t first = 0;
    uint32_t end = 0;
    SYSTEMTIME when{};
};

bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

std::vector<ExpectedRun> RunsOf(const DvClipRecipe& recipe)
{
    std::vector<ExpectedRun> runs;
    const uint32_t total = recipe.TotalFrames();
    for (uint32_t frame = 0; frame + 1 < total;) {
        ExpectedRun run{frame, frame + 1, *recipe.RecordingTimeOf(frame)};
        while (run.end < total && SameSecond(*recipe.RecordingTimeOf(run.end), run.when)) {
            ++run.end;
        }
        runs.push_back(run);
        frame = run.end;
    }
    return runs;
}

// Three runs on two days: 25 + 5 frames of two seconds (PAL; 30 + 6 of one
// and a part for NTSC), then a scene of its own that ends the clip.
DvClipRecipe ThreeRuns(DvSystem system)
{
    DvClipRecipe recipe;
    recipe.system = system;
    recipe.scenes = {
        DvScene{system == DvSystem::Pal ? 30u : 36u, ClockReading{2003, 8, 15, 14, 45, 30}},
        DvScene{20, ClockReading{2003, 8, 16, 9, 0, 0}},
    };
    return recipe;
}

double Rate(DvSystem system)
{
    return system == DvSystem::Pal ? 25.0 : 30000.0 / 1001.0;
}

QSize FrameSize(DvSystem system)
{
    return system == DvSystem::Pal ? QSize(720, 576) : QSize(720, 480);
}

QRgb DiscColor(int32_t color, int32_t contrast)
{
    return qRgba(qRed(ToQColor(ColorTable[size_t(color)]).rgb()),
                 qGreen(ToQColor(ColorTable[size_t(color)]).rgb()),
                 qBlue(ToQColor(ColorTable[size_t(color)]).rgb()), 17 * contrast);
}

struct Look {
    const char* name;
    DvSystem system;
    int32_t lines;
    int32_t align;
    double x;
    int32_t drawoutline;
    int32_t color1, color2, contrast1, contrast2;
};

const Look kLooks[] = {
    {"PAL, two lines, left", DvSystem::Pal, 2, 0, 0.08, 1, 3, 2, 10, 10},
    {"PAL, one line, centre", DvSystem::Pal, 1, 1, 0.5, 1, 1, 14, 15, 4},
    {"NTSC, two lines, right", DvSystem::Ntsc, 2, 2, 0.92, 1, 6, 0, 12, 15},
    {"NTSC, one line, left, no outline", DvSystem::Ntsc, 1, 0, 0.2, 0, 4, 9, 7, 7},
};

// One scan with the real reader, writing every chosen output.
struct OutputsRun {
    fixtures::TempDir folder;
    SettingsValues settings;
    JobOutcome outcome = JobOutcome::NoReceiver;

    JobOutcome run(const std::string& clipPath)
    {
        settings.source = clipPath;
        settings.targetdir = folder.path();
        settings.pattern = "trip";
        DvAviFile reader;
        ReaderScanClip clip(reader);
        RecordingTarget target;
        std::atomic<int> running{1};
        outcome = ScanJob(settings, clip, &target, running).Run();
        return outcome;
    }
    std::string file(const std::string& name) const { return folder.file(name); }
};

void ApplyLook(SettingsValues& settings, const Look& look)
{
    settings.lines = look.lines;
    settings.align = look.align;
    settings.x = look.x;
    settings.drawoutline = look.drawoutline;
    settings.color1 = look.color1;
    settings.color2 = look.color2;
    settings.contrast1 = look.contrast1;
    settings.contrast2 = look.contrast2;
}

// The caption lines that the job draws for a run.
std::vector<std::string> CaptionOf(SettingsValues settings, const SYSTEMTIME& when)
{
    std::string caption;
    FormatCaption(settings, when, caption);
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = caption.find('\n'); at != std::string::npos; at = caption.find('\n', from)) {
        lines.push_back(caption.substr(from, at - from));
        from = at + 1;
    }
    lines.push_back(caption.substr(from));
    return lines;
}

// The pixels of a BMP subpicture that are not background, with their index
// colour: red for outline, black for text.
std::map<std::pair<int, int>, QRgb> CaptionPixels(const QImage& bitmap)
{
    std::map<std::pair<int, int>, QRgb> pixels;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = bitmap.pixel(x, y) | 0xFF000000u;
            if (pixel != qRgb(255, 255, 255)) {
                pixels[{x, y}] = pixel;
            }
        }
    }
    return pixels;
}

// Each PNG is the BMP of the same run in the disc colours: clear where the
// BMP is white, the outline colour where it is red, the text colour where it
// is black, and no other colour.
void ExpectPngMatchesBmp(const OutputsRun& run, const Look& look, int number)
{
    const QImage png(QString::fromStdString(run.file(PngName("trip", number))));
    const QImage bmp(QString::fromStdString(run.file(BitmapName("trip", number))));
    ASSERT_EQ(png.size(), FrameSize(look.system)) << look.name << " png " << number;
    ASSERT_EQ(bmp.size(), png.size());
    const QRgb text = DiscColor(look.color1, look.contrast1);
    const QRgb outline = DiscColor(look.color2, look.contrast2);
    std::set<QRgb> seen;
    int wrong = 0;
    const QImage argb = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb got = argb.pixel(x, y);
            const QRgb key = bmp.pixel(x, y) | 0xFF000000u;
            const QRgb want = key == qRgb(255, 255, 255) ? qRgba(0, 0, 0, 0)
                              : key == qRgb(255, 0, 0)   ? outline
                                                         : text;
            seen.insert(qAlpha(got) == 0 ? 0u : got);
            wrong += (qAlpha(got) == 0 && qAlpha(want) == 0) || got == want ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << look.name << " png " << number;
    EXPECT_LE(seen.size(), look.drawoutline ? 3u : 2u) << look.name << " png " << number;
    EXPECT_TRUE(seen.count(text)) << look.name << " png " << number;
}

// "HH:MM:SS.hh" in seconds.
double SpumuxSeconds(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toDouble()
                             : -1;
}

struct SpuEntry {
    double start;
    double end;
    std::string image;
};

// The list as spumux reads it; fails the test when it is not well formed.
std::vector<SpuEntry> ReadSpumuxList(const std::string& path, QString& format)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    std::vector<SpuEntry> entries;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("subpictures")) {
            format = xml.attributes().value(QLatin1String("format")).toString();
        } else if (xml.name() == QLatin1String("spu")) {
            const auto attributes = xml.attributes();
            entries.push_back({SpumuxSeconds(attributes.value(QLatin1String("start")).toString()),
                               SpumuxSeconds(attributes.value(QLatin1String("end")).toString()),
                               attributes.value(QLatin1String("image")).toString().toStdString()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return entries;
}

// A short MPEG-2 program stream of the clip's system, made once.
const std::string& DvdMovie(DvSystem system)
{
    static fixtures::TempDir folder;
    static std::map<DvSystem, std::string> made;
    if (made.count(system) == 0) {
        const bool pal = system == DvSystem::Pal;
        const std::string path = folder.file(pal ? "pal.mpg" : "ntsc.mpg");
        fixtures::Command make;
        make.argv = {"ffmpeg",
                     "-nostdin",
                     "-loglevel",
                     "error",
                     "-y",
                     "-f",
                     "lavfi",
                     "-i",
                     pal ? "testsrc=size=720x576:rate=25" : "testsrc=size=720x480:rate=30000/1001",
                     "-t",
                     "3",
                     "-target",
                     pal ? "pal-dvd" : "ntsc-dvd",
                     path};
        const fixtures::CommandResult result = fixtures::RunCommand(make);
        EXPECT_TRUE(result.succeeded()) << result.output;
        made[system] = result.succeeded() ? path : std::string();
    }
    return made[system];
}

// U+200B in UTF-8, which SubRip lines carry to break up markup.
const std::string kZeroWidthSpace = "\xe2\x80\x8b";

std::string WithoutZeroWidthSpaces(std::string text)
{
    for (size_t at = text.find(kZeroWidthSpace); at != std::string::npos;
         at = text.find(kZeroWidthSpace, at)) {
        text.erase(at, kZeroWidthSpace.size());
    }
    return text;
}

struct Cue {
    int64_t startMs = 0;
    int64_t endMs = 0;
    std::vector<std::string> lines;
};

int64_t SrtMilliseconds(const std::string& text)
{
    int h = 0, m = 0, s = 0, ms = 0;
    return std::sscanf(text.c_str(), "%d:%d:%d,%d", &h, &m, &s, &ms) == 4
               ? ((h * 60 + m) * 60 + s) * 1000LL + ms
               : -1;
}

// The cues of a subtitle file as ffmpeg reads them, written out again by
// ffmpeg as SubRip.
std::vector<Cue> CuesReadByFfmpeg(const std::string& path)
{
    fixtures::Command read;
    read.argv = {"ffmpeg", "-nostdin", "-loglevel", "error", "-i", path, "-f", "srt", "-"};
    const fixtures::CommandResult result = fixtures::RunCommand(read);
    EXPECT_TRUE(result.succeeded()) << path << ": " << result.output;
    std::vector<Cue> cues;
    std::vector<std::string> block;
    auto flush = [&] {
        if (block.size() >= 2) {
            Cue cue;
            const size_t arrow = block[1].find(" --> ");
            cue.startMs = SrtMilliseconds(block[1].substr(0, arrow));
            cue.endMs =
                arrow == std::string::npos ? -1 : SrtMilliseconds(block[1].substr(arrow + 5));
            cue.lines.assign(block.begin() + 2, block.end());
            cues.push_back(cue);
        }
        block.clear();
    };
    size_t from = 0;
    const std::string& text = result.output;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        std::string line = text.substr(from, at - from);
        from = at + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            flush();
        } else {
            block.push_back(line);
        }
    }
    flush();
    return cues;
}

// The time lies after the start of frame - 1 and not after the start of
// frame: a player that shows what is due when a frame starts shows it from
// that frame on.
void ExpectOnFrame(double seconds, uint32_t frame, double rate, const char* what)
{
    constexpr double kRounding = 1e-6;
    EXPECT_LE(seconds, frame / rate + kRounding)
        << what << " at " << seconds << ", frame " << frame;
    EXPECT_GT(seconds, (frame - 1.0) / rate + kRounding)
        << what << " at " << seconds << ", frame " << frame;
}

}  // namespace

// The spumux list names every run's PNG with its times; each PNG is the BMP
// in the disc colours; spumux muxes them onto an MPEG-2, and FFmpeg decodes
// each subpicture back at its run's time with the BMP's caption pixels.
TEST(SubtitleOutputs, SpumuxListMuxesAndDecodesBackAsTheBitmaps)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        const DvClipRecipe recipe = ThreeRuns(look.system);
        const std::string& clip = fixtures::CachedDvClip(recipe);
        ASSERT_FALSE(clip.empty());
        OutputsRun run;
        ApplyLook(run.settings, look);
        run.settings.formats = kFormatSst | kFormatSpumux;
        ASSERT_EQ(run.run(clip), JobOutcome::Finished);

        const std::vector<ExpectedRun> runs = RunsOf(recipe);
        ASSERT_EQ(runs.size(), 3u);
        const double rate = Rate(look.system);
        QString format;
        const std::vector<SpuEntry> entries = ReadSpumuxList(run.file("trip.spumux.xml"), format);
        EXPECT_EQ(format, look.system == DvSystem::Pal ? "PAL" : "NTSC");
        ASSERT_EQ(entries.size(), runs.size());
        for (size_t n = 0; n < runs.size(); ++n) {
            EXPECT_EQ(entries[n].image, PngName("trip", int(n + 1)));
            // A start rounded down to the hundredth; an end one hundredth
            // before the frame after the run, rounded down.
            ExpectOnFrame(entries[n].start, runs[n].first, rate, "list start");
            EXPECT_GT(entries[n].start + 0.01, runs[n].first / rate) << n;
            ExpectOnFrame(entries[n].end + 0.01, runs[n].end, rate, "list end");
            EXPECT_GT(entries[n].end + 0.02, runs[n].end / rate) << n;
            ExpectPngMatchesBmp(run, look, int(n + 1));
        }

        const std::string& movie = DvdMovie(look.system);
        ASSERT_FALSE(movie.empty());
        fixtures::Command mux;
        mux.argv = {"sh", "-c", "spumux trip.spumux.xml < \"$0\" > muxed.mpg", movie};
        mux.workingDirectory = run.folder.path();
        const fixtures::CommandResult muxed = fixtures::RunCommand(mux);
        ASSERT_TRUE(muxed.succeeded()) << muxed.output;
        const std::vector<DecodedSubpicture> decoded = DecodeDvdSubtitles(run.file("muxed.mpg"));
        ASSERT_EQ(decoded.size(), runs.size()) << muxed.output;
        for (size_t n = 0; n < runs.size(); ++n) {
            ExpectOnFrame(decoded[n].start, runs[n].first, rate, "shown");
            ExpectOnFrame(decoded[n].end, runs[n].end, rate, "gone");
            // The contrasts reach the stream: each caption pixel is as
            // opaque as its key colour's level.
            const QImage bmp(QString::fromStdString(run.file(BitmapName("trip", int(n + 1)))));
            std::map<std::pair<int, int>, int> expected;
            for (const auto& [at, colour] : CaptionPixels(bmp)) {
                expected[at] = 17 * (colour == qRgb(255, 0, 0) ? look.contrast2 : look.contrast1);
            }
            EXPECT_FALSE(expected.empty()) << n;
            EXPECT_TRUE(decoded[n].alpha == expected)
                << n << ": " << decoded[n].alpha.size() << " decoded pixels, " << expected.size()
                << " in the bitmap";
        }
    }
}

// ffmpeg reads every cue of both text files at its run's frames (also at
// 29.97 frames a second) with the caption's lines as its text.
TEST(SubtitleOutputs, SubRipAndWebVttCuesAreReadAtTheRunsFrames)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        const DvClipRecipe recipe = ThreeRuns(look.system);
        const std::string& clip = fixtures::CachedDvClip(recipe);
        ASSERT_FALSE(clip.empty());
        OutputsRun run;
        ApplyLook(run.settings, look);
        run.settings.formats = kFormatSrt | kFormatVtt;
        ASSERT_EQ(run.run(clip), JobOutcome::Finished);
        EXPECT_FALSE(fs::exists(run.file("trip.sst"))) << "the script was not chosen";
        EXPECT_FALSE(fs::exists(run.file("trip.0001.bmp")));

        const std::vector<ExpectedRun> runs = RunsOf(recipe);
        const double rate = Rate(look.system);
        for (const char* name : {"trip.srt", "trip.vtt"}) {
            const std::vector<Cue> cues = CuesReadByFfmpeg(run.file(name));
            ASSERT_EQ(cues.size(), runs.size()) << name;
            for (size_t n = 0; n < runs.size(); ++n) {
                SCOPED_TRACE(std::string(name) + " cue " + std::to_string(n + 1));
                ExpectOnFrame(cues[n].startMs / 1000.0, runs[n].first, rate, "start");
                ExpectOnFrame(cues[n].endMs / 1000.0, runs[n].end, rate, "end");
                EXPECT_EQ(cues[n].lines, CaptionOf(run.settings, runs[n].when)) << name << n;
            }
        }
    }
}

// The default run writes the script and its bitmaps alone, and choosing more
// outputs changes none of their bytes.
TEST(SubtitleOutputs, DefaultRunWritesTheScriptAndBitmapsAlone)
{
    const DvClipRecipe recipe = ThreeRuns(DvSystem::Pal);
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    OutputsRun run;
    const auto folderFiles = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(run.folder.path())) {
            files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
        }
        return files;
    };
    ASSERT_EQ(run.run(clip), JobOutcome::Finished);
    const std::map<std::string, std::string> byDefault = folderFiles();
    std::set<std::string> names;
    for (const auto& [name, bytes] : byDefault) {
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"trip.sst", "trip.0001.bmp", "trip.0002.bmp",
                                            "trip.0003.bmp"}));

    run.settings.formats = 512;
    ASSERT_EQ(run.run(clip), JobOutcome::Finished);
    EXPECT_EQ(folderFiles(), byDefault) << "a value outside the bits is the default";

    run.settings.formats = kAllFormats;
    ASSERT_EQ(run.run(clip), JobOutcome::Finished);
    const std::map<std::string, std::string> everything = folderFiles();
    for (const auto& [name, bytes] : byDefault) {
        EXPECT_EQ(everything.at(name), bytes) << name;
    }
    for (const char* name :
         {"trip.spumux.xml", "trip.0001.png", "trip.0003.png", "trip.srt", "trip.vtt"}) {
        EXPECT_TRUE(everything.count(name)) << name;
    }
}

namespace {

// Three runs of a table clip at 25 frames a second.
std::vector<std::optional<SYSTEMTIME>> ThreeTableRuns()
{
    std::vector<std::optional<SYSTEMTIME>> times;
    AppendFrames(times, 25, fixtures::Moment(2002, 5, 7, 9, 3, 7));
    AppendFrames(times, 25, fixtures::Moment(2002, 5, 7, 9, 3, 8));
    AppendFrames(times, 25, fixtures::Moment(2002, 5, 7, 9, 3, 9));
    return times;
}

JobOutcome RunTable(OutputsRun& run)
{
    run.settings.targetdir = run.folder.path();
    run.settings.pattern = "trip";
    run.settings.formats = kAllFormats;
    TimeTableClip clip(ThreeTableRuns());
    RecordingTarget target;
    std::atomic<int> running{1};
    return ScanJob(run.settings, clip, &target, running).Run();
}

}  // namespace

// A caption whose literal text holds the characters that mark up or end a
// cue: ffmpeg reads the WebVTT text back as the subpicture shows it, and the
// SubRip text holds no timing arrow.
TEST(SubtitleOutputs, MarkupCharactersReachThePlayerAsText)
{
    OutputsRun run;
    run.settings.timelist[2] = "'a<b>&&c-->d' HH";
    run.settings.timecount = 3;
    run.settings.timeformat = 2;
    run.settings.dateformat = 0;
    ASSERT_EQ(RunTable(run), JobOutcome::Finished);

    const std::vector<Cue> cues = CuesReadByFfmpeg(run.file("trip.vtt"));
    ASSERT_EQ(cues.size(), 3u);
    for (const Cue& cue : cues) {
        EXPECT_EQ(cue.lines, std::vector<std::string>{"a<b>&c-->d 09"});
    }
    const std::string vtt = ReadWholeFile(run.file("trip.vtt"));
    EXPECT_EQ(vtt.rfind("WEBVTT\n\n", 0), 0u);
    EXPECT_NE(vtt.find("00:00:01.000 --> 00:00:02.000 position:8% line:75% align:left\n"
                       "a&lt;b&gt;&amp;c--&gt;d 09\n\n"),
              std::string::npos)
        << vtt;
    const std::string srt = ReadWholeFile(run.file("trip.srt"));
    EXPECT_NE(srt.find("2\r\n00:00:01,000 --> 00:00:02,000\r\na<" + kZeroWidthSpace +
                       "b>&c-- >d 09\r\n\r\n"),
              std::string::npos)
        << srt;
    const std::vector<Cue> srtCues = CuesReadByFfmpeg(run.file("trip.srt"));
    ASSERT_EQ(srtCues.size(), 3u);
    for (const Cue& cue : srtCues) {
        ASSERT_EQ(cue.lines.size(), 1u);
        EXPECT_EQ(WithoutZeroWidthSpaces(cue.lines[0]), "a<b>&c-- >d 09");
    }
}

namespace {

// The text of each dialogue line of an ASS file, after its nine fields.
std::vector<std::string> DialogueTexts(const std::string& ass)
{
    std::vector<std::string> texts;
    size_t from = 0;
    for (size_t at = ass.find("\nDialogue: "); at != std::string::npos;
         at = ass.find("\nDialogue: ", from)) {
        const size_t lineEnd = ass.find_first_of("\r\n", at + 1);
        size_t field = at;
        for (int comma = 0; comma < 9 && field != std::string::npos; ++comma) {
            field = ass.find(',', field + 1);
        }
        from = at + 1;
        if (field != std::string::npos && field < lineEnd) {
            texts.push_back(ass.substr(field + 1, lineEnd - field - 1));
        }
    }
    return texts;
}

// What ffmpeg's subtitles filter (libass) draws of the file at 0.5 s on a
// flat PAL picture, as grey levels.
std::string DrawnByLibass(const std::string& subtitles, const std::string& picture)
{
    fixtures::Command draw;
    draw.argv = {"ffmpeg", "-nostdin", "-loglevel",
                 "error",  "-y",       "-f",
                 "lavfi",  "-i",       "color=c=gray:size=720x576:rate=25",
                 "-ss",    "0.5",      "-frames:v",
                 "1",      "-vf",      "subtitles=" + subtitles,
                 "-f",     "rawvideo", "-pix_fmt",
                 "gray",   picture};
    const fixtures::CommandResult drawn = fixtures::RunCommand(draw);
    EXPECT_TRUE(drawn.succeeded()) << drawn.output;
    return ReadWholeFile(picture);
}

}  // namespace

// A caption with a '<' and a '{' (such as the picture HH'h<'mm'>' {ss}):
// ffmpeg's SubRip reader hands libass the text in libass's own form of
// those characters, and libass draws the SubRip cue exactly as it draws
// that text written by hand, where nothing hides a character.
TEST(SubtitleOutputs, SubRipAngleAndCurlyBracketsReachLibassAsText)
{
    OutputsRun run;
    run.settings.timelist[2] = "HH'h<'mm'>' '{'ss'}'";
    run.settings.timecount = 3;
    run.settings.timeformat = 2;
    run.settings.dateformat = 0;
    ASSERT_EQ(RunTable(run), JobOutcome::Finished);
    const std::string literal = "09h<03> \\{07}";  // libass shows \{ as {

    fixtures::Command convert;
    convert.argv = {"ffmpeg", "-nostdin", "-loglevel", "error", "-i", run.file("trip.srt"),
                    "-f",     "ass",      "-"};
    const fixtures::CommandResult converted = fixtures::RunCommand(convert);
    ASSERT_TRUE(converted.succeeded()) << converted.output;
    const std::vector<std::string> texts = DialogueTexts(converted.output);
    ASSERT_EQ(texts.size(), 3u) << converted.output;
    EXPECT_EQ(WithoutZeroWidthSpaces(texts[0]), literal);

    // The same ASS with the first cue's text written by hand.
    std::string byHand = converted.output;
    const size_t first = byHand.find(texts[0]);
    byHand.replace(first, texts[0].size(), literal);
    std::ofstream(run.file("by_hand.ass"), std::ios::binary) << byHand;
    const std::string drawn = DrawnByLibass(run.file("trip.srt"), run.file("srt.gray"));
    ASSERT_EQ(drawn.size(), 720u * 576u);
    EXPECT_NE(drawn.find_first_not_of(drawn[0]), std::string::npos) << "nothing was drawn";
    EXPECT_TRUE(drawn == DrawnByLibass(run.file("by_hand.ass"), run.file("ass.gray")))
        << "libass draws the SubRip cue otherwise than the text written by hand";
}

// Runs whose caption shows nothing: the spumux list keeps every run with a
// clear PNG, as the script does, and spumux takes them; the players' files
// get no cue.
TEST(SubtitleOutputs, EmptyCaptionsAreListedForSpumuxOnly)
{
    OutputsRun run;
    run.settings.timeformat = 0;
    run.settings.dateformat = 0;
    ASSERT_EQ(RunTable(run), JobOutcome::Finished);

    QString format;
    const std::vector<SpuEntry> entries = ReadSpumuxList(run.file("trip.spumux.xml"), format);
    ASSERT_EQ(entries.size(), 3u);
    for (int number = 1; number <= 3; ++number) {
        const QImage png(QString::fromStdString(run.file(PngName("trip", number))));
        ASSERT_EQ(png.size(), QSize(720, 576));
        const QImage argb = png.convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x) {
                opaque += qAlpha(argb.pixel(x, y)) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(opaque, 0) << number;
    }
    const std::string& movie = DvdMovie(DvSystem::Pal);
    ASSERT_FALSE(movie.empty());
    fixtures::Command mux;
    mux.argv = {"sh", "-c", "spumux trip.spumux.xml < \"$0\" > muxed.mpg", movie};
    mux.workingDirectory = run.folder.path();
    const fixtures::CommandResult muxed = fixtures::RunCommand(mux);
    EXPECT_TRUE(muxed.succeeded()) << muxed.output;

    EXPECT_EQ(ReadWholeFile(run.file("trip.srt")), "");
    EXPECT_EQ(ReadWholeFile(run.file("trip.vtt")), "WEBVTT\n\n");
    EXPECT_TRUE(CuesReadByFfmpeg(run.file("trip.vtt")).empty());
}
