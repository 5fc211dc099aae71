// SPDX-License-Identifier: GPL-3.0-or-later
// The Matroska file of a real DV clip, read back as players and tools read
// it: ffprobe names its tracks, chapters and creation time, mkvinfo reads
// it without a warning, every video and sound packet is the clip's own,
// FFmpeg decodes the subpicture track to the pictures of the spumux PNGs on
// the frames of the .srt's cues, and mpv plays it with a track chosen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "job/mkv_output.h"
#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/spumux_output.h"
#include "media/demuxer_index.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"
#include "reader/dv_clip.h"
#include "render/color_table.h"
#include "res/string_table.h"
#include "settings/choices.h"
#include "tests/batch/batch_run.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/job/job_test_support.h"
#include "tests/media/output_job_run.h"
#include "tests/media/subpicture_pixels.h"

namespace fs = std::filesystem;
using fixtures::ClockReading;
using fixtures::DvClipRecipe;
using fixtures::DvContainer;
using fixtures::DvScene;
using fixtures::DvSystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A deleter for unique_ptr. FFmpeg's closing and freeing functions take the address of a pointer
// and set it to null, so this deleter and the two below pass the address of their own parameter, a
// copy of the pointer that unique_ptr hands over.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// A command that fails is recorded as a non-fatal failure, with its command line and output. The
// text is still returned, so the caller goes on to compare whatever was printed and may report
// further failures.
std::string Output(const std::vector<std::string>& argv, bool mustSucceed = true)
{
    fixtures::Command command;
    command.argv = argv;
    const fixtures::CommandResult result = fixtures::RunCommand(command);
    if (mustSucceed) {
        EXPECT_TRUE(result.succeeded()) << fixtures::DescribeCommand(command) << "\n"
                                        << result.output;
    }
    return result.output;
}

// The clip read as the job reads any container.
struct FileRun : OutputJobRun {
    // Hides the base class's three-argument run and gives it a reader made for this call, so a
    // test names just the clip and the formats it wants.
    JobOutcome run(const std::string& clip, int32_t formats)
    {
        DvClip reader(&ReadDemuxerIndex);
        return OutputJobRun::run(clip, formats, reader);
    }
};

// One cue of a subtitle track or list, in milliseconds.
struct Cue {
    int64_t start = 0;
    int64_t end = 0;
    std::string text;
    SubpicturePixels pixels;  // of a picture: every pixel not clear
};

// Reads four groups in a row, starting at first: hours, minutes, seconds and milliseconds.
// 01:02:03,004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004. The last group is added as a
// plain number, so it must have three digits: "5" would count as 5 ms, not 500.
int64_t Milliseconds(const std::smatch& m, int first)
{
    return ((std::stoll(m[first]) * 60 + std::stoll(m[first + 1])) * 60 +
            std::stoll(m[first + 2])) *
               1000 +
           std::stoll(m[first + 3]);
}

// The cues of a SubRip file, their lines joined by line feeds.
std::vector<Cue> ReadSrt(const std::string& path)
{
    std::string text = ReadWholeFile(path);
    // The pattern below matches bare line feeds, so CR LF pairs are reduced first; a carriage
    // return before a line feed would keep the time line from matching.
    text = std::regex_replace(text, std::regex("\r\n"), "\n");
    // Groups 1 to 4 are the start, 5 to 8 the end and 9 the text lines. A cue matches only if it
    // has at least one line of text and an empty line after it, so a list cut off in its last cue
    // comes back one cue short and fails the size checks.
    const std::regex cue(
        "\\d+\n(\\d+):(\\d+):(\\d+),(\\d+) --> (\\d+):(\\d+):(\\d+),(\\d+)\n((?:[^\n]+\n)+)\n");
    std::vector<Cue> cues;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), cue);
         it != std::sregex_iterator(); ++it) {
        std::string lines = (*it)[9];
        // Group 9 holds at least one line with its line feed, so there is always a character to
        // remove: "A\nB\n" becomes "A\nB", the form compared with the text track's packets.
        lines.pop_back();
        cues.push_back({Milliseconds(*it, 1), Milliseconds(*it, 5), lines, {}});
    }
    return cues;
}

// What a player reads from the file: the video packets' times and bytes'
// hashes come from framemd5; the two subtitle tracks decoded by FFmpeg.
struct FileTracks {
    std::vector<int64_t> videoMs;   // each video packet's time
    std::vector<Cue> pictures;      // the dvd_subtitle track
    std::vector<Cue> texts;         // the subrip track
    std::string subpicturePrivate;  // the dvd_subtitle track's codec private data
};

void DecodePicture(AVCodecContext& decoder, const AVStream& stream, AVPacket& packet,
                   FileTracks& tracks)
{
    AVSubtitle subtitle{};
    int got = 0;
    // The decoder can return success without a picture, which it tells by leaving got at 0. Both
    // cases count as a failure, and no cue is added, so the later comparison of cue counts fails
    // too.
    if (avcodec_decode_subtitle2(&decoder, &subtitle, &got, &packet) < 0 || !got) {
        ADD_FAILURE() << "a subpicture packet does not decode";
        return;
    }
    const int64_t at = av_rescale_q(packet.pts, stream.time_base, {1, 1000});
    // The decoder gives the display times in milliseconds relative to the packet, so both are
    // added to the packet's own time: a packet at 1000 ms with an end of 4000 is shown until 5000
    // ms.
    Cue cue{at + subtitle.start_display_time, at + subtitle.end_display_time, "", {}};
    // A subpicture may be split into several rectangles; their pixels are gathered in one cue. The
    // rectangles belong to subtitle, so it is freed only after this loop has read them.
    for (unsigned n = 0; n < subtitle.num_rects; ++n) {
        AddDecodedPixels(*subtitle.rects[n], cue.pixels);
    }
    tracks.pictures.push_back(std::move(cue));
    avsubtitle_free(&subtitle);
}

// Goes through the file once and sorts its packets by stream: video gives times, the dvd_subtitle
// packets are decoded and the subrip packets are taken as text. On a failure it records it and
// returns what it has so far, which ExpectCaptions then finds too short.
FileTracks ReadTracks(const std::string& path)
{
    FileTracks tracks;
    AVFormatContext* opened = nullptr;
    // A failed open leaves no context to close, so the pointer gets its owner only after this
    // check.
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return tracks;
    }
    const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    avformat_find_stream_info(format.get(), nullptr);
    // -1 marks a track not found yet. Were there two tracks of the same codec, the later one would
    // be used.
    int pictures = -1;
    int texts = -1;
    for (unsigned n = 0; n < format->nb_streams; ++n) {
        const AVCodecID id = format->streams[n]->codecpar->codec_id;
        pictures = id == AV_CODEC_ID_DVD_SUBTITLE ? int(n) : pictures;
        texts = id == AV_CODEC_ID_SUBRIP ? int(n) : texts;
    }
    if (pictures < 0 || texts < 0) {
        ADD_FAILURE() << path << " lacks a subtitle track";
        return tracks;
    }
    const AVStream& pictureStream = *format->streams[pictures];
    const AVCodecParameters& parameters = *pictureStream.codecpar;
    // The private data is copied into the result because the parameters belong to the format
    // context, which is closed when this function returns.
    tracks.subpicturePrivate.assign(reinterpret_cast<const char*>(parameters.extradata),
                                    static_cast<size_t>(parameters.extradata_size));
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVD_SUBTITLE);
    const std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    // This has to come before the decoder is opened: it hands over the track's private data, from
    // which the DVD subtitle decoder takes its palette and picture size while opening.
    avcodec_parameters_to_context(decoder.get(), &parameters);
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        ADD_FAILURE() << "no subtitle decoder";
        return tracks;
    }
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    // The loop ends on a read error just as at the end of the file. A damaged file thus shows up
    // as missing packets, which the counts in ExpectCaptions catch.
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        const AVStream& stream = *format->streams[packet->stream_index];
        const int64_t ms = av_rescale_q(packet->pts, stream.time_base, {1, 1000});
        if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            tracks.videoMs.push_back(ms);
        } else if (packet->stream_index == pictures) {
            DecodePicture(*decoder, stream, *packet, tracks);
        } else if (packet->stream_index == texts) {
            // A text packet carries its duration itself, in the stream's time base, whereas the
            // end of a subpicture comes out of its decoding.
            const int64_t end = ms + av_rescale_q(packet->duration, stream.time_base, {1, 1000});
            tracks.texts.push_back(
                {ms,
                 end,
                 std::string(reinterpret_cast<const char*>(packet->data), packet->size),
                 {}});
        }
        // The same packet is filled again by the next read, so its reference to the data must be
        // dropped first; the text above has already been copied into a string.
        av_packet_unref(packet.get());
    }
    return tracks;
}

// The cue shown at time t: its index, or -1 for none.
int ShownAt(const std::vector<Cue>& cues, int64_t t)
{
    for (size_t n = 0; n < cues.size(); ++n) {
        // The start belongs to the cue and the end does not. With cues of 0 to 1000 and 1000 to
        // 2000, time 1000 shows the second one. If cues overlap, the earlier one in the list is
        // returned.
        if (cues[n].start <= t && t < cues[n].end) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

// The hashes of a stream's packets, copied out unchanged.
std::vector<std::string> PacketHashes(const std::string& path, const char* stream)
{
    // With "-c copy" nothing is decoded, so the hashes cover the stored bytes. Equal lists mean
    // equal packets in the same order, not just pictures that look alike.
    const std::string listing =
        Output({"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-map", std::string("0:") + stream,
                "-c", "copy", "-f", "framemd5", "-"});
    std::vector<std::string> hashes;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            // Header lines start with '#'. In the others the hash is the last field, after a comma
            // and a space, hence the 2: "..., 144000, 9f3c" gives "9f3c".
            hashes.push_back(line.substr(line.rfind(',') + 2));
        }
    }
    return hashes;
}

// Output that is not JSON gives an empty object, so the callers' lookups yield empty values and
// their expectations fail without a crash.
QJsonObject Probe(const std::string& path)
{
    const std::string json = Output({"ffprobe", "-v", "error", "-of", "json", "-show_streams",
                                     "-show_chapters", "-show_format", path});
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

struct ListedChapter {
    int64_t startMs;
    std::string name;
};

// The chapter list output's chapters: CHAPTER01=00:00:00.000 and its NAME.
std::vector<ListedChapter> ReadChapterList(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    // Groups 1 to 4 are the time, in the order Milliseconds expects, and group 5 is the name,
    // which may be empty. The line feeds are matched as they are, so unlike ReadSrt this needs a
    // list without carriage returns.
    const std::regex chapter(
        "CHAPTER\\d+=(\\d+):(\\d+):(\\d+)\\.(\\d+)\nCHAPTER\\d+NAME=([^\n]*)\n");
    std::vector<ListedChapter> chapters;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), chapter);
         it != std::sregex_iterator(); ++it) {
        chapters.push_back({Milliseconds(*it, 1), (*it)[5]});
    }
    return chapters;
}

DvClipRecipe Wide(DvSystem system, fixtures::AviProducer producer)
{
    DvClipRecipe recipe;
    recipe.system = system;
    recipe.producer = producer;
    // The 60 frames last 2.4 s at 25 frames a second and about 2.002 s at 30000/1001, just longer
    // than the two seconds that the start leaves before the new year.
    recipe.scenes = {DvScene{60, ClockReading{2011, 12, 31, 23, 59, 58}, true}};
    return recipe;
}

struct FileCase {
    const char* name;
    DvClipRecipe recipe;
    std::optional<DvContainer> container;  // none: the AVI
    const char* aspect;                    // the display aspect ratio
    int chapters;
    std::string language = "";          // the setting
    const char* trackLanguage = "und";  // what Matroska names it
    // Serves as input and expectation: it goes into the setting, and both subtitle tracks must
    // then carry the same value as their default flag.
    int32_t shown = 0;                  // mkvsubon
    bool asRecorded = true;
    const char* zone = "UTC";
    const char* creationTime = "2003-08-15T14:45:30.000000Z";
    // GoogleTest finds this overload by itself and prints the row's name in its messages;
    // otherwise it would print the bytes of the struct.
    friend void PrintTo(const FileCase& row, std::ostream* os) { *os << row.name; }
};

const std::string& ClipOf(const FileCase& row)
{
    return row.container ? fixtures::CachedClipIn(row.recipe, *row.container)
                         : fixtures::CachedDvClip(row.recipe);
}

// Whether the DV frames say 16:9: the aspect bits of the VAUX source
// control pack (0x61), as FFmpeg's DV decoder reads them.
bool FramesSayWide(const std::string& path)
{
    const std::string probe =
        Output({"ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                "stream=display_aspect_ratio", "-of", "csv=p=0", path});
    return probe.find("16:9") != std::string::npos;
}

// Checks the layout along with the values: the video is stream 0, the sound follows, then the
// dvd_subtitle and the subrip track. With one sound stream the two are streams 2 and 3. A failed
// ASSERT leaves this helper only; the calling test goes on.
void ExpectTracks(const QJsonObject& probe, const FileCase& row, size_t sounds)
{
    const QJsonArray streams = probe["streams"].toArray();
    ASSERT_EQ(streams.size(), qsizetype(sounds + 3)) << "video, sound, two subtitle tracks";
    const QJsonObject video = streams[0].toObject();
    EXPECT_EQ(video["codec_name"].toString(), "dvvideo");
    // "bb" means that the bottom field is both stored and shown first, as in DV. A wrong order
    // would make motion jerk on an interlaced display.
    EXPECT_EQ(video["field_order"].toString(), "bb");
    EXPECT_EQ(video["display_aspect_ratio"].toString(), row.aspect);
    EXPECT_EQ(video["r_frame_rate"].toString(),
              row.recipe.system == DvSystem::Pal ? "25/1" : "30000/1001");
    for (size_t n = 1; n <= sounds; ++n) {
        EXPECT_EQ(streams[qsizetype(n)].toObject()["codec_type"].toString(), "audio");
    }
    const char* codecs[] = {"dvd_subtitle", "subrip"};
    for (size_t n = 0; n < 2; ++n) {
        const QJsonObject track = streams[qsizetype(sounds + 1 + n)].toObject();
        EXPECT_EQ(track["codec_name"].toString(), codecs[n]);
        EXPECT_EQ(track["tags"].toObject()["title"].toString(), "Recording date");
        // FFmpeg leaves out the language "und".
        EXPECT_EQ(track["tags"].toObject()["language"].toString(),
                  std::string(row.trackLanguage) == "und" ? "" : row.trackLanguage);
        EXPECT_EQ(track["disposition"].toObject()["default"].toInt(), row.shown);
    }
    EXPECT_EQ(probe["format"].toObject()["tags"].toObject()["creation_time"].toString(),
              row.creationTime);
}

void ExpectChapters(const QJsonObject& probe, const std::string& chapterList, int count,
                    double clipSeconds)
{
    const QJsonArray chapters = probe["chapters"].toArray();
    const std::vector<ListedChapter> listed = ReadChapterList(chapterList);
    // Both sizes are settled before the loop, which indexes the two lists by the same n.
    ASSERT_EQ(chapters.size(), count);
    ASSERT_EQ(listed.size(), size_t(count));
    for (int n = 0; n < count; ++n) {
        const QJsonObject chapter = chapters[n].toObject();
        EXPECT_EQ(chapter["tags"].toObject()["title"].toString().toStdString(), listed[n].name);
        // The list rounds the start down to the millisecond.
        const double start = chapter["start_time"].toString().toDouble();
        // An NTSC scene that starts at frame 45 begins at 45 * 1001 / 30000 = 1.5015 s. The list
        // says 1501, and 1501 <= 1501.5 < 1502 holds; a start off by a whole frame, some 33 ms,
        // would not pass.
        EXPECT_GE(start * 1000, double(listed[n].startMs)) << n;
        EXPECT_LT(start * 1000, double(listed[n].startMs + 1)) << n;
        const QJsonValue end = chapter["end_time"];
        if (n + 1 < count) {
            // Compared as text, so a chapter must end exactly where the next one starts, with
            // neither gap nor overlap.
            EXPECT_EQ(end.toString(), chapters[n + 1].toObject()["start_time"].toString());
        } else {
            EXPECT_NEAR(end.toString().toDouble(), clipSeconds, 1e-6) << "the last ends the clip";
        }
    }
}

// The subpicture track shows the caption of the .srt's cue on every frame
// the cue covers, with the pixels of the spumux PNG; the text track holds
// the .srt's cues.
void ExpectCaptions(const FileRun& run, const FileTracks& tracks, uint32_t frames)
{
    const std::vector<Cue> srt = ReadSrt(run.file("tape.srt"));
    // Without a cue the loops below would compare nothing, or -1 with -1 on every frame, and the
    // test would pass without having seen a caption.
    ASSERT_FALSE(srt.empty());
    ASSERT_EQ(tracks.videoMs.size(), frames);
    ASSERT_EQ(tracks.pictures.size(), srt.size());
    ASSERT_EQ(tracks.texts.size(), srt.size());
    for (size_t n = 0; n < srt.size(); ++n) {
        // The text track must agree to the millisecond. The subpictures' times are not compared
        // here, because DVD subpictures code their display times in steps of 1024/90000 s, about
        // 11.4 ms; the frame loop below judges them by what each frame shows.
        EXPECT_EQ(tracks.texts[n].start, srt[n].start) << n;
        EXPECT_EQ(tracks.texts[n].end, srt[n].end) << n;
        EXPECT_EQ(tracks.texts[n].text, srt[n].text) << n;
        // The index counts from 0 and the PNG names from 1, so cue 0 is compared with the picture
        // numbered 1.
        EXPECT_EQ(tracks.pictures[n].pixels,
                  PngPixels(run.file(PngName("tape", static_cast<int>(n + 1)))))
            << "subpicture " << n;
    }
    for (uint32_t frame = 0; frame < frames; ++frame) {
        const int64_t at = tracks.videoMs[frame];
        // Compares cue numbers, with -1 for none. This catches a caption that comes a frame early
        // or late, and also one that stays on over a gap.
        EXPECT_EQ(ShownAt(tracks.pictures, at), ShownAt(srt, at)) << "frame " << frame;
        EXPECT_EQ(ShownAt(tracks.texts, at), ShownAt(srt, at)) << "frame " << frame;
    }
}

// "palette: rrggbb, ..." of the 16 colours the colour numbers stand for.
std::string PaletteLine()
{
    std::string line = "palette:";
    for (size_t n = 0; n < 16; ++n) {
        char entry[16];
        // The table keeps red in the low byte and the palette line wants it first, so red and blue
        // change places: 0x0000FFFF is written as ffff00. An entry takes at most 8 characters and
        // the terminating zero, which fits the 16 bytes.
        std::snprintf(entry, sizeof entry, "%s %06x", n == 0 ? "" : ",",
                      unsigned((ColorTable[n] & 0xFF) << 16 | (ColorTable[n] & 0xFF00) |
                               (ColorTable[n] >> 16 & 0xFF)));
        line += entry;
    }
    return line;
}

}  // namespace

class MatroskaOfAClip : public ::testing::TestWithParam<FileCase> {};

TEST_P(MatroskaOfAClip, ReadsBackAsTheClipWithItsCaptionsAndChapters)
{
    const FileCase& row = GetParam();
    // Set before the job runs, since the rows with asRecorded false depend on it, and kept until
    // the test ends.
    const fixtures::ScopedTimeZone zone(row.zone);
    const std::string& clip = ClipOf(row);
    ASSERT_FALSE(clip.empty());
    const bool wide = std::string(row.aspect) == "16:9";
    // Tests the fixture, not the job: if the clip's frames did not carry the aspect, the check of
    // the file's aspect further down would say little.
    EXPECT_EQ(FramesSayWide(clip), wide) << "the clip's frames carry the aspect";
    FileRun run;
    run.settings.dvdlanguage = row.language;
    run.settings.mkvsubon = row.shown;
    run.settings.clockzone = row.asRecorded ? Stored(ClockZone::AsRecorded) : 0;
    run.settings.color1 = 6;
    run.settings.contrast1 = 15;
    run.settings.color2 = 2;
    run.settings.contrast2 = 7;
    // The SubRip list, the spumux PNGs and the chapter list are made in the same run because they
    // are the references that the Matroska file is held against.
    ASSERT_EQ(run.run(clip, kFormatSrt | kFormatSpumux | kFormatChapters | kFormatMkv),
              JobOutcome::Finished);
    const std::string file = run.file("tape.mkv");

    const std::vector<std::string> clipVideo = PacketHashes(clip, "v");
    EXPECT_EQ(PacketHashes(file, "v"), clipVideo) << "every frame as the clip has it";
    // Two empty lists would be equal as well, so the number of packets is tied to the recipe.
    EXPECT_EQ(clipVideo.size(), row.recipe.TotalFrames());
    EXPECT_EQ(PacketHashes(file, "a?"), PacketHashes(clip, "a?")) << "the sound as it is";
    size_t sounds = 0;
    // The number of sound streams is counted in the clip itself, as it sets where ExpectTracks
    // looks for the subtitle tracks.
    for (const QJsonValue& stream : Probe(clip)["streams"].toArray()) {
        sounds += stream.toObject()["codec_type"].toString() == "audio" ? 1 : 0;
    }

    const QJsonObject probe = Probe(file);
    ExpectTracks(probe, row, sounds);
    const double frameSeconds = row.recipe.system == DvSystem::Pal ? 1 / 25.0 : 1001 / 30000.0;
    ExpectChapters(probe, run.file("tape.chapters.txt"), row.chapters,
                   row.recipe.TotalFrames() * frameSeconds);

    const FileTracks tracks = ReadTracks(file);
    EXPECT_THAT(tracks.subpicturePrivate, HasSubstr(PaletteLine())) << "the user's colours";
    ExpectCaptions(run, tracks, row.recipe.TotalFrames());

    const std::string info = Output({"mkvinfo", file});
    // Without its first letter the word is found whether or not it is capitalised; the same goes
    // for "rror" below.
    EXPECT_THAT(info, Not(HasSubstr("arning"))) << info;
    EXPECT_THAT(info, Not(HasSubstr("rror"))) << info;
    EXPECT_THAT(info, HasSubstr(std::string("Language: ") + row.trackLanguage));
    EXPECT_THAT(info, HasSubstr("Field order: 6"));
    // mpv numbers subtitle tracks on their own, so 1 and 2 are the two caption tracks.
    // "--sub-auto=no" keeps it from also loading the tape.srt beside the file, and "--no-config"
    // keeps out the user's settings. At level warn it prints only warnings and errors, so a clean
    // playback prints nothing.
    for (const char* track : {"1", "2"}) {
        const std::string played =
            Output({"mpv", "--no-config", "--vo=null", "--ao=null", "--sub-auto=no",
                    std::string("--sid=") + track, "--msg-level=all=warn", file});
        EXPECT_EQ(played, "") << "mpv with subtitle track " << track;
    }
}

// The rows with asRecorded false take the camera's clock as local time in their zone. 14:45:30 in
// Berlin in August, two hours ahead of UTC, becomes 12:45:30; 23:59:58 in New York in December,
// five hours behind, becomes 04:59:58 on the next day, in the new year. The other rows keep the
// clock's digits unchanged.
INSTANTIATE_TEST_SUITE_P(
    Clips, MatroskaOfAClip,
    ::testing::Values(
        FileCase{"PalScenesAndGaps", ThreeScenes(fixtures::AviProducer::FfmpegType2), std::nullopt,
                 "4:3", 3},
        FileCase{"PalType1InBerlinTime", ThreeScenes(fixtures::AviProducer::DvgrabType1),
                 std::nullopt, "4:3", 3, "de", "ger", 1, false, "Europe/Berlin",
                 "2003-08-15T12:45:30.000000Z"},
        FileCase{"NtscBackwardsJump", TwoScenesNtsc(), std::nullopt, "4:3", 2, "fr", "fre", 0, true,
                 "UTC", "2003-08-15T14:45:59.000000Z"},
        FileCase{"PalWide", Wide(DvSystem::Pal, fixtures::AviProducer::FfmpegType2), std::nullopt,
                 "16:9", 1, "", "und", 0, true, "UTC", "2011-12-31T23:59:58.000000Z"},
        FileCase{"NtscWideType1", Wide(DvSystem::Ntsc, fixtures::AviProducer::DvgrabType1),
                 std::nullopt, "16:9", 1, "", "und", 0, false, "America/New_York",
                 "2012-01-01T04:59:58.000000Z"},
        FileCase{"RawDv", ThreeScenes(fixtures::AviProducer::FfmpegType2), DvContainer::RawDv,
                 "4:3", 3},
        FileCase{"QuickTime", ThreeScenes(fixtures::AviProducer::FfmpegType2),
                 DvContainer::QuickTime, "4:3", 3},
        FileCase{"Matroska", TwoScenesNtsc(), DvContainer::Matroska, "4:3", 2, "", "und", 0, true,
                 "UTC", "2003-08-15T14:45:59.000000Z"}),
    [](const auto& info) { return std::string(info.param.name); });

// STOP while the file is written: no part of it is left; the other outputs
// are whole.
TEST(MatroskaFile, StopWhileMuxingLeavesNoPartOfTheFile)
{
    const std::string& clip =
        fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    FileRun run;
    // Presses STOP from within the job's own progress messages. A value above 0 is awaited because
    // 0 is told at the very start of the stage; this way the stop falls in the middle of the
    // muxing.
    run.target.onPost = [&run](const PostedMessage& posted) {
        if (posted.message == WM_JOB_STAGE && posted.wParam == uintptr_t(JobStage::Muxing) &&
            posted.lParam > 0) {
            run.running = 0;
        }
    };
    ASSERT_EQ(run.run(clip, kFormatSrt | kFormatMkv), JobOutcome::Stopped);
    EXPECT_FALSE(fs::exists(run.file("tape.mkv")));
    EXPECT_EQ(ReadSrt(run.file("tape.srt")).size(), 5u);
}

// The stage line tells the muxing, from its start to its end.
TEST(MatroskaFile, StageIsToldFromStartToEnd)
{
    const std::string& clip = fixtures::CachedDvClip(TwoScenesNtsc());
    ASSERT_FALSE(clip.empty());
    FileRun run;
    ASSERT_EQ(run.run(clip, kFormatMkv), JobOutcome::Finished);
    std::vector<intptr_t> told;
    for (const PostedMessage& posted : run.target.messagesOf(WM_JOB_STAGE)) {
        EXPECT_EQ(posted.wParam, uintptr_t(JobStage::Muxing));
        told.push_back(posted.lParam);
    }
    // With only a first and a last message the checks below could pass, so a third asks for at
    // least one report in between.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), kStageDone);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
}

// Ctrl-C and SIGTERM while orlecto-batch writes the file: the command ends
// with the shell's status, no part of the file is left, the SubRip list is
// whole.
TEST(MatroskaFile, SignalsWhileMuxingLeaveNoPartOfTheFile)
{
    // Long enough to be stopped while its file is written: one scene of
    // 40 s, its frames repeated.
    DvClipRecipe recipe;
    recipe.scenes = {DvScene{250, ClockReading{}}};
    const std::string& raw = fixtures::CachedRawDv(recipe);
    ASSERT_FALSE(raw.empty());
    fixtures::TempDir source;
    const std::string clip = source.file("long.dv");
    // Raw DV has no file header, so copies joined end to end are one valid stream: 4 * 250 = 1000
    // frames, which is 40 s at 25 frames a second and gives the 40 cues expected below.
    ASSERT_TRUE(fixtures::ConcatenateFiles(std::vector<std::string>(4, raw), clip));
    const batch_test::SettingsFile settings;
    // A shell reports a command ended by a signal as 128 plus its number: SIGINT is 2 and gives
    // 130, SIGTERM is 15 and gives 143.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        // Each signal gets a new folder, so nothing written in the first round can be taken for
        // output of the second.
        fixtures::TempDir out;
        const batch_test::BatchRun run = batch_test::RunBatchSignalledOnceFileExists(
            {"--format", "srt,mkv", batch_test::Q(clip), batch_test::Q(out.file("tape.sst"))},
            out.file("tape.mkv"), signal);
        EXPECT_EQ(run.exitCode, status) << run.err;
        EXPECT_EQ(batch_test::FileNames(out.path()), (std::vector<std::string>{"tape.srt"}))
            << run.err;
        EXPECT_EQ(ReadSrt(out.file("tape.srt")).size(), 40u) << run.err;
    }
}

// A disk that fills up while the file is written: an error box names the
// file and the reason, no part of the file is left, the SubRip list is whole.
TEST(MatroskaFile, FullDiskLeavesNoPartOfTheFile)
{
    const std::string& clip =
        fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    FileRun run;
    const std::string disk = run.file("small");
    fs::create_directory(disk);
    // A PAL DV frame takes 144000 bytes, so 2 MiB hold the small SubRip list but only some 14
    // frames of video. Mounting needs privileges that not every machine grants, hence the skip.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    run.settings.source = clip;
    run.settings.targetdir = disk;
    run.settings.pattern = "tape";
    run.settings.formats = kFormatSrt | kFormatMkv;
    JobOutcome outcome{};
    std::vector<int> boxes;
    std::vector<std::string> texts;
    {
        // The recorder covers the job's run and is read before its scope ends; the copies outlive
        // it for the checks below.
        const ErrorBoxRecorder recorder;
        DvClip reader(&ReadDemuxerIndex);
        ReaderScanClip scanClip(reader);
        outcome = ScanJob(run.settings, scanClip, &run.target, run.running).Run();
        boxes = recorder.numbers();
        texts = recorder.texts();
    }
    // What is left on the disk is looked at before the unmount, which takes the files away. The
    // checks come after it, so that a failed ASSERT cannot return with the disk still mounted.
    const bool left = fs::exists(disk + "/tape.mkv");
    const size_t cues = ReadSrt(disk + "/tape.srt").size();
    ::umount2(disk.c_str(), MNT_DETACH);
    EXPECT_EQ(outcome, JobOutcome::WriteFailed);
    EXPECT_EQ(boxes, std::vector<int>{kStringVideoFileNotMade});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], HasSubstr("tape.mkv"));
    EXPECT_THAT(texts[0], HasSubstr("No space left on device"));
    EXPECT_FALSE(left);
    EXPECT_EQ(cues, 5u);
}

// Matroska names languages by their three-letter bibliographic codes.
TEST(MatroskaFile, TrackLanguageOfTheTwoLetterSetting)
{
    // The second row of pairs holds what falls back to "und": no setting, an unknown pair of
    // letters, a single letter, and "deu", since a three-letter code is not accepted as a setting.
    // German is "ger" here, not the terminological "deu".
    const std::pair<const char*, const char*> rows[] = {
        {"de", "ger"}, {"fr", "fre"}, {"en", "eng"}, {"zh", "chi"}, {"ru", "rus"},
        {"", "und"},   {"xx", "und"}, {"d", "und"},  {"deu", "und"}};
    for (const auto& [setting, code] : rows) {
        EXPECT_EQ(MatroskaLanguage(setting), code) << '"' << setting << '"';
    }
}
