// SPDX-License-Identifier: GPL-3.0-or-later
// The disc of a real DV clip, read back as a player reads it: lsdvd and
// dvdunauthor read the title, its chapters, its one subpicture stream, its
// palette and its command; FFmpeg decodes the subpicture stream with the
// title's palette, and every frame shows the run's caption (as the spumux
// PNG of the same scan has it, colours and contrasts) or none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <map>
#include <memory>
#include <csignal>
#include <regex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "job/output_formats.h"
#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/spumux_output.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"
#include "reader/dv_avi_file.h"
#include "tests/batch/batch_run.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/job/job_test_support.h"
#include "tests/media/output_job_run.h"
#include "tests/media/signals_while_encoding.h"
#include "tests/media/subpicture_pixels.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using fixtures::ClockReading;
using fixtures::DvClipRecipe;
using fixtures::DvScene;
using fixtures::DvSystem;

namespace {

struct Picture {
    double start = 0;
    double end = 0;
    SubpicturePixels pixels;
};

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};

// The subpictures of the title's VOB, decoded with the palette of its IFO.
std::vector<Picture> DecodeTitle(const std::string& vob, const std::string& ifo)
{
    std::vector<Picture> pictures;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, vob.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << vob;
        return pictures;
    }
    const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    avformat_find_stream_info(format.get(), nullptr);
    const int sub = av_find_best_stream(format.get(), AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    const int video = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (sub < 0 || video < 0) {
        ADD_FAILURE() << vob << " lacks a subtitle or a video stream";
        return pictures;
    }
    const AVStream* stream = format->streams[sub];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    const std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "ifo_palette", ifo.c_str(), 0);
    const int opened2 = avcodec_open2(decoder.get(), codec, &options);
    av_dict_free(&options);
    if (opened2 < 0) {
        ADD_FAILURE() << "no subtitle decoder";
        return pictures;
    }
    const AVStream* videoStream = format->streams[video];
    const double videoStart = videoStream->start_time * av_q2d(videoStream->time_base);
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format.get(), packet) >= 0) {
        AVSubtitle subtitle{};
        int got = 0;
        if (packet->stream_index == sub &&
            avcodec_decode_subtitle2(decoder.get(), &subtitle, &got, packet) >= 0 && got) {
            const double at = packet->pts * av_q2d(stream->time_base) - videoStart;
            Picture picture{at + subtitle.start_display_time / 1000.0,
                            at + subtitle.end_display_time / 1000.0, {}};
            for (unsigned n = 0; n < subtitle.num_rects; ++n) {
                AddDecodedPixels(*subtitle.rects[n], picture.pixels);
            }
            pictures.push_back(std::move(picture));
            avsubtitle_free(&subtitle);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return pictures;
}

// Same places, same contrast; the colours pass through the disc's YUV
// palette, so each channel may move by a few steps.
void ExpectSamePixels(const SubpicturePixels& decoded, const SubpicturePixels& expected, size_t n)
{
    EXPECT_EQ(decoded.size(), expected.size()) << "subpicture " << n;
    int wrong = 0;
    for (const auto& [at, colour] : expected) {
        const auto found = decoded.find(at);
        const bool same = found != decoded.end() && qAlpha(found->second) == qAlpha(colour) &&
                          std::abs(qRed(found->second) - qRed(colour)) <= 4 &&
                          std::abs(qGreen(found->second) - qGreen(colour)) <= 4 &&
                          std::abs(qBlue(found->second) - qBlue(colour)) <= 4;
        if (!same && wrong++ < 3) {
            ADD_FAILURE() << "subpicture " << n << " at " << at.first << "," << at.second
                          << ": expected " << std::hex << colour << ", decoded "
                          << (found != decoded.end() ? found->second : 0u);
        }
    }
    EXPECT_EQ(wrong, 0) << "subpicture " << n;
}

struct DiscRun : OutputJobRun {
    std::string dvd(const std::string& name) const { return file("tape.dvd/VIDEO_TS/" + name); }
};

std::string Output(const std::vector<std::string>& argv, const std::string& in = "")
{
    fixtures::Command command;
    command.argv = argv;
    command.workingDirectory = in;
    const fixtures::CommandResult result = fixtures::RunCommand(command);
    EXPECT_TRUE(result.succeeded()) << fixtures::DescribeCommand(command) << "\n" << result.output;
    return result.output;
}

struct DiscCase {
    const char* name;
    DvClipRecipe recipe;
    int32_t step;
    int chapters;  // the title's, as lsdvd counts them
    int32_t color1 = 6, color2 = 2, contrast1 = 15, contrast2 = 7;
};

// Which of the pictures shows at time t: the index, or -1 for none.
int ShownAt(const std::vector<Picture>& pictures, double t)
{
    for (size_t n = 0; n < pictures.size(); ++n) {
        if (pictures[n].start <= t && t < pictures[n].end) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

}  // namespace

class DiscOfAClip : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscOfAClip, ReadsBackWithItsCaptionsChaptersAndStreams)
{
    const DiscCase& row = GetParam();
    const std::string& clip = fixtures::CachedDvClip(row.recipe);
    ASSERT_FALSE(clip.empty());
    DiscRun run;
    run.settings.step = row.step;
    run.settings.color1 = row.color1;
    run.settings.color2 = row.color2;
    run.settings.contrast1 = row.contrast1;
    run.settings.contrast2 = row.contrast2;
    ASSERT_EQ(run.run(clip, kFormatSpumux | kFormatIso), JobOutcome::Finished);
    EXPECT_FALSE(fs::exists(run.file("tape.dvd.mpg")));
    EXPECT_TRUE(fs::is_directory(run.file("tape.dvd/AUDIO_TS")));

    const bool pal = row.recipe.system == DvSystem::Pal;
    const std::string listing = Output({"lsdvd", "-x", run.file("tape.iso")});
    EXPECT_THAT(listing, HasSubstr(std::string("Format: ") + (pal ? "PAL" : "NTSC")));
    EXPECT_THAT(listing, HasSubstr("Aspect ratio: 4/3"));
    EXPECT_THAT(listing, HasSubstr("Chapters: 0" + std::to_string(row.chapters)));
    EXPECT_THAT(listing, HasSubstr("Subpictures: 01"));
    EXPECT_THAT(listing, HasSubstr("Format: ac3, Frequency: 48000"));
    EXPECT_THAT(listing, HasSubstr("Subtitle: 01, Language: xx"));
    // Colour 7 (index 6), yellow, in the disc's YUV palette.
    EXPECT_THAT(listing, HasSubstr("Palette: 296ef0 52f05a 108080 eb8080 912236 6bdeca d29210"));

    // Interlaced, bottom field first, said in the stream itself.
    const std::string video = Output({"ffprobe", "-v", "error", "-select_streams", "v",
                                      "-show_entries", "stream=field_order,display_aspect_ratio",
                                      "-of", "default=noprint_wrappers=1", run.dvd("VTS_01_1.VOB")});
    EXPECT_THAT(video, HasSubstr("field_order=bb"));
    EXPECT_THAT(video, HasSubstr("display_aspect_ratio=4:3"));

    const fs::path unauthored = run.folder.path() + "/un";
    fs::create_directories(unauthored);
    Output({"dvdunauthor", run.file("tape.dvd")}, unauthored.string());
    const std::string description = ReadWholeFile((unauthored / "dvdauthor.xml").string());
    EXPECT_THAT(description, HasSubstr("subtitle = 0x40;"));

    const std::vector<Picture> pictures = DecodeTitle(run.dvd("VTS_01_1.VOB"), run.dvd("VTS_01_0.IFO"));
    const size_t events = static_cast<size_t>(run.target.count(WM_SUBPICTURE_DONE));
    ASSERT_EQ(pictures.size(), events);
    for (size_t n = 0; n < pictures.size(); ++n) {
        ExpectSamePixels(pictures[n].pixels, PngPixels(run.file(PngName("tape", int(n + 1)))), n);
    }
    // Every frame shows the caption of its run, from the run's first frame
    // to its last: the middle of each frame falls inside the picture's time.
    const double rate = pal ? 25.0 : 30000.0 / 1001.0;
    const std::string list = ReadWholeFile(run.file("tape.spumux.xml"));
    const std::regex spu("start=\"(\\d+):(\\d+):(\\d+)\\.(\\d+)\" end=\"(\\d+):(\\d+):(\\d+)\\.(\\d+)\"");
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), spu); it != std::sregex_iterator(); ++it) {
        const auto seconds = [&](int first) {
            return std::stoi((*it)[first]) * 3600 + std::stoi((*it)[first + 1]) * 60 +
                   std::stoi((*it)[first + 2]) + std::stoi((*it)[first + 3]) / 100.0;
        };
        runs.emplace_back(uint32_t(std::lround(seconds(1) * rate)), uint32_t(std::lround(seconds(5) * rate)));
    }
    ASSERT_EQ(runs.size(), events);
    for (uint32_t frame = 0; frame < row.recipe.TotalFrames(); ++frame) {
        int expected = -1;
        for (size_t n = 0; n < runs.size(); ++n) {
            if (runs[n].first <= frame && frame < runs[n].second) {
                expected = int(n);
            }
        }
        EXPECT_EQ(ShownAt(pictures, (frame + 0.5) / rate), expected) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, DiscOfAClip,
    ::testing::Values(
        DiscCase{"PalScenesAndDropoutsBySecond", ThreeScenes(fixtures::AviProducer::FfmpegType2), 0, 3},
        DiscCase{"PalType1ByMinute", ThreeScenes(fixtures::AviProducer::DvgrabType1), 1, 3},
        DiscCase{"NtscBackwardsJumpBySecond", TwoScenesNtsc(), 0, 2},
        // One colour at two contrasts, the text's faint: the encoder alone
        // would merge them and drop the faint one.
        DiscCase{"OneColourTwoContrasts", ThreeScenes(fixtures::AviProducer::FfmpegType2), 0, 3,
                 6, 6, 1, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Disc, SubtitlesOffAndALanguage)
{
    const std::string& clip = fixtures::CachedDvClip(TwoScenesNtsc());
    ASSERT_FALSE(clip.empty());
    DiscRun run;
    run.settings.dvdsubon = 0;
    run.settings.dvdlanguage = "de";
    run.settings.scenegap = 0;
    ASSERT_EQ(run.run(clip, kFormatIso), JobOutcome::Finished);
    const std::string listing = Output({"lsdvd", "-x", run.file("tape.iso")});
    EXPECT_THAT(listing, HasSubstr("Chapters: 01"));
    EXPECT_THAT(listing, HasSubstr("Subtitle: 01, Language: de"));
    const fs::path unauthored = run.folder.path() + "/un";
    fs::create_directories(unauthored);
    Output({"dvdunauthor", run.file("tape.dvd")}, unauthored.string());
    EXPECT_THAT(ReadWholeFile((unauthored / "dvdauthor.xml").string()), Not(HasSubstr("subtitle =")));
}

// STOP while the clip is encoded: the script and its bitmaps stay whole, no
// part of the disc is left.
TEST(Disc, StopWhileEncodingLeavesNoPartOfTheDisc)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    DiscRun run;
    run.target.onPost = [&run](const PostedMessage& posted) {
        if (posted.message == WM_JOB_STAGE && posted.wParam == uintptr_t(JobStage::Encoding) &&
            posted.lParam > 0) {
            run.running = 0;
        }
    };
    ASSERT_EQ(run.run(clip, kFormatSst | kFormatIso), JobOutcome::Stopped);
    for (const char* gone : {"tape.dvd", "tape.dvd.mpg", "tape.dvd.xml", "tape.dvd.rgb", "tape.iso"}) {
        EXPECT_FALSE(fs::exists(run.file(gone))) << gone;
    }
    const std::string script = ReadWholeFile(run.file("tape.sst"));
    EXPECT_THAT(script, HasSubstr("tape.0004.bmp"));
    EXPECT_TRUE(fs::exists(run.file("tape.0004.bmp")));
}

// DV's 32 kHz sound (the four-channel mode of camcorders) reaches the disc
// as AC-3 at 48 kHz, as long as the video.
TEST(Disc, SoundOf32KilohertzIsResampled)
{
    fixtures::TempDir source;
    const std::string raw = source.file("k32.dv");
    const std::string clip = source.file("k32.avi");
    Output({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            "testsrc=size=720x576:rate=25:duration=2.98", "-f", "lavfi", "-t", "4", "-i",
            "sine=f=440:r=32000", "-ac", "2", "-target", "pal-dv", "-ar", "32000", "-metadata",
            "creation_time=2003-08-15T14:45:30Z", "-f", "dv", raw});
    Output({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", raw, "-c", "copy", clip});
    DiscRun run;
    ASSERT_EQ(run.run(clip, kFormatDvd), JobOutcome::Finished);
    const std::string sound =
        Output({"ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                "stream=codec_name,sample_rate:format=duration", "-of",
                "default=noprint_wrappers=1", run.dvd("VTS_01_1.VOB")});
    EXPECT_THAT(sound, HasSubstr("codec_name=ac3"));
    EXPECT_THAT(sound, HasSubstr("sample_rate=48000"));
    // Decoded, the sound lasts the clip's 75 frames, to an AC-3 block.
    const std::string decoded = Output({"sh", "-c",
                                        "ffmpeg -nostdin -v error -i \"$0\" -map 0:a -f s16le - | wc -c",
                                        run.dvd("VTS_01_1.VOB")});
    const double seconds = std::stod(decoded) / (48000.0 * 2 * 2);
    EXPECT_NEAR(seconds, 3.0, 0.05) << decoded;
}

// Ctrl-C and SIGTERM while orlecto-batch encodes the disc: the command ends
// with the shell's status, no part of the disc is left, and the script and
// bitmaps are whole.
TEST(Disc, SignalsWhileEncodingLeaveNoPartOfTheDisc)
{
    ExpectSignalsWhileEncodingLeaveOnlyTheScript("sst,iso", "tape.dvd.mpg");
}
