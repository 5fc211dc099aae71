// SPDX-License-Identifier: GPL-3.0-or-later
// Chapters and the creation time set on a muxer's context, read back from
// the Matroska file libavformat writes with them.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "media/container_metadata.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using fixtures::Moment;

// avformat_free_context releases the streams, chapters and metadata but not the open file, so pb
// is closed first. It is still null when a step before avio_open failed.
struct OutputFreer {
    void operator()(AVFormatContext* context) const
    {
        if (context->pb != nullptr) {
            avio_closep(&context->pb);
        }
        avformat_free_context(context);
    }
};

// A Matroska file without a packet is not read back whole: one cue.
bool writeOneCue(AVFormatContext& output)
{
    // One byte is payload enough for a text cue; av_new_packet allocates it and the smart pointer
    // frees it.
    std::unique_ptr<AVPacket, AvPacketFreer> packet(av_packet_alloc());
    if (!packet || av_new_packet(packet.get(), 1) < 0) {
        return false;
    }
    packet->data[0] = 'x';
    // Times count in ticks of the stream's time base, so the cue starts at zero and lasts one
    // tick.
    packet->pts = packet->dts = 0;
    packet->duration = 1;
    // av_write_frame leaves the packet with the caller, so the smart pointer may still free it
    // afterwards.
    return av_write_frame(&output, packet.get()) >= 0;
}

// A Matroska file of one text stream with chapters and creation time set
// as given; false when libavformat refused any step.
bool WriteWithMetadata(const std::string& path, const std::vector<ContainerChapter>& chapters,
                       AVRational rate, int64_t endFrame, const SYSTEMTIME& first)
{
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "matroska", path.c_str()) < 0) {
        return false;
    }
    // Takes ownership right after the allocation, so each return below closes the file and frees
    // the context. The file is therefore closed before the test opens it for reading.
    std::unique_ptr<AVFormatContext, OutputFreer> output(raw);
    AVStream* stream = avformat_new_stream(raw, nullptr);
    stream->codecpar->codec_type = AVMEDIA_TYPE_SUBTITLE;
    stream->codecpar->codec_id = AV_CODEC_ID_SUBRIP;
    // The order matters: chapters and creation time must be on the context before
    // avformat_write_header, and the header needs pb open. The && chain stops at the first
    // refusal, so the trailer is written only after a good header and cue.
    return AddContainerChapters(*raw, chapters, rate, endFrame) &&
           SetContainerCreationTime(*raw, first, true) &&
           avio_open(&raw->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
           avformat_write_header(raw, nullptr) >= 0 && writeOneCue(*raw) &&
           av_write_trailer(raw) >= 0;
}

// A chapter as read back, with its times turned into seconds so that they no longer depend on the
// demuxer's time base.
struct ReadChapter {
    double start;
    double end;
    std::string title;
    bool operator==(const ReadChapter&) const = default;
};

TEST(ContainerMetadata, ChaptersAndCreationTimeReadBackFromMatroska)
{
    fixtures::TempDir dir;
    const std::string path = dir.file("meta.mkv");
    // NTSC frames, a start that repeats and one past the end left out.
    const std::vector<ContainerChapter> chapters{{0, "1.5.2024 12:30:00"},
                                                 {30, "1.5.2024 14:00:05"},
                                                 {30, "again"},
                                                 {91, "2.5.2024 09:00:00"},
                                                 {400, "past the end"}};
    // Frame 120 is the end of the clip, so the chapter at 400 falls out, as does the second one at
    // 30. No time zone is set here: the creation time is written as recorded.
    ASSERT_TRUE(
        WriteWithMetadata(path, chapters, {30000, 1001}, 120, Moment(2024, 5, 1, 12, 30, 0)));

    AVFormatContext* opened = nullptr;
    // Asserted before ownership is taken, since a failed open frees the context and leaves the
    // pointer null.
    ASSERT_GE(avformat_open_input(&opened, path.c_str(), nullptr, nullptr), 0);
    std::unique_ptr<AVFormatContext, AvInputCloser> input(opened);
    std::vector<ReadChapter> read;
    for (unsigned n = 0; n < input->nb_chapters; ++n) {
        const AVChapter& c = *input->chapters[n];
        // The entry belongs to the chapter's dictionary, and is null when there is no title; the
        // text is copied into ReadChapter.
        const AVDictionaryEntry* title = av_dict_get(c.metadata, "title", nullptr, 0);
        read.push_back({c.start * av_q2d(c.time_base), c.end * av_q2d(c.time_base),
                        title != nullptr ? title->value : ""});
    }
    // Matroska keeps nanoseconds: the frame starts to within a microsecond.
    ASSERT_EQ(read.size(), 3u);
    const double frame = 1001.0 / 30000;
    // Each kept chapter ends where the next one starts, and the last at the end frame: 30 frames
    // are 1.001 s, 91 are about 3.036367 s and 120 are 4.004 s.
    const std::vector<std::tuple<double, double, std::string>> expected{
        {0, 30 * frame, "1.5.2024 12:30:00"},
        {30 * frame, 91 * frame, "1.5.2024 14:00:05"},
        {91 * frame, 120 * frame, "2.5.2024 09:00:00"}};
    for (size_t n = 0; n < read.size(); ++n) {
        EXPECT_NEAR(read[n].start, std::get<0>(expected[n]), 1e-6) << n;
        EXPECT_NEAR(read[n].end, std::get<1>(expected[n]), 1e-6) << n;
        EXPECT_EQ(read[n].title, std::get<2>(expected[n])) << n;
    }
    // Read from the file's own metadata, not a stream's or a chapter's; the text carries six
    // decimals and a Z.
    const AVDictionaryEntry* created = av_dict_get(input->metadata, "creation_time", nullptr, 0);
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->value, "2024-05-01T12:30:00.000000Z");
}

struct CreationCase {
    const char* zone;
    bool asRecorded;
    SYSTEMTIME first;
    const char* expected;  // nullptr: none
};

// Berlin is two hours ahead of UTC in July and one in January, so half past midnight on New Year's
// Day falls into the year before. New York in early March is five hours behind. With asRecorded
// the clock's digits stay and just gain the Z.
TEST(ContainerMetadata, CreationTimeIsUtcOfTheMachineZoneUnlessAsRecorded)
{
    const CreationCase cases[] = {
        {"Europe/Berlin", false, Moment(2024, 7, 1, 12, 0, 0), "2024-07-01T10:00:00.000000Z"},
        {"Europe/Berlin", false, Moment(2024, 1, 1, 0, 30, 0), "2023-12-31T23:30:00.000000Z"},
        {"America/New_York", false, Moment(2001, 3, 4, 5, 6, 7), "2001-03-04T10:06:07.000000Z"},
        {"Europe/Berlin", true, Moment(2024, 7, 1, 12, 0, 0), "2024-07-01T12:00:00.000000Z"},
        {"America/New_York", true, Moment(1999, 12, 31, 23, 59, 59), "1999-12-31T23:59:59.000000Z"},
        {"UTC", false, Moment(1970, 1, 1, 0, 0, 0), "1970-01-01T00:00:00.000000Z"},
    };
    for (const CreationCase& c : cases) {
        // Set before CreationTimeText is called, because the conversion depends on the process's
        // zone; the object lives for one row.
        fixtures::ScopedTimeZone zone(c.zone);
        const auto text = CreationTimeText(c.first, c.asRecorded);
        ASSERT_TRUE(text.has_value()) << c.zone;
        EXPECT_EQ(*text, c.expected) << c.zone << ' ' << c.asRecorded;
    }
}

}  // namespace
