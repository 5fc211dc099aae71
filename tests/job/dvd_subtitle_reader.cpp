// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_subtitle_reader.h"

#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace {

// The closing functions of FFmpeg take the address of a pointer and set it to null. Here that is
// the deleter's own parameter, so the unique_ptr is not touched.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Gives the time to subtract from subtitle times, in seconds. Without a video stream or a known
// start it is 0, and the times then count from the zero of the file's clock.
double streamStart(const AVFormatContext& format, int videoIndex)
{
    const AVStream* video = videoIndex >= 0 ? format.streams[videoIndex] : nullptr;
    if (video == nullptr || video->start_time == AV_NOPTS_VALUE) {
        return 0;
    }
    return static_cast<double>(video->start_time) * av_q2d(video->time_base);
}

// Data plane 0 holds one palette index per pixel and plane 1 the palette, 32 bits a colour with
// alpha in the top byte. An entry of 0x33FFFFFF gives alpha 51, which is contrast level 3. Where
// rectangles overlap, the later one wins.
void addPixels(const AVSubtitleRect& rect, std::map<std::pair<int, int>, int>& pixels)
{
    const auto* palette = reinterpret_cast<const uint32_t*>(rect.data[1]);
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
            // Rows lie linesize[0] bytes apart, which may be more than the width.
            const uint8_t index = rect.data[0][y * rect.linesize[0] + x];
            if (const int alpha = int(palette[index] >> 24); alpha != 0) {
                pixels[{rect.x + x, rect.y + y}] = alpha;
            }
        }
    }
}

}  // namespace

std::vector<DecodedSubpicture> DecodeDvdSubtitles(const std::string& path)
{
    std::vector<DecodedSubpicture> decoded;
    // The demuxer's remarks on the muxed stream's timing are no failures.
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* opened = nullptr;
    // On failure FFmpeg frees the context itself, so ownership is taken only after this check.
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "FFmpeg cannot open " << path;
        return decoded;
    }
    const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    avformat_find_stream_info(format.get(), nullptr);
    const int subtitleIndex =
        av_find_best_stream(format.get(), AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    const int videoIndex =
        av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (subtitleIndex < 0) {
        ADD_FAILURE() << path << " has no subtitle stream";
        return decoded;
    }
    const AVStream* stream = format->streams[subtitleIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    // A null codec is allowed here, which lets one condition below cover each way of having no
    // decoder.
    const std::unique_ptr<AVCodecContext, CodecFreer> context(avcodec_alloc_context3(codec));
    if (codec == nullptr || !context ||
        avcodec_parameters_to_context(context.get(), stream->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
        ADD_FAILURE() << "no subtitle decoder for " << path;
        return decoded;
    }
    const double videoStart = streamStart(*format, videoIndex);
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == subtitleIndex) {
            AVSubtitle subtitle{};
            int got = 0;
            // A result without error can still come without a picture, so got has to be checked as
            // well.
            if (avcodec_decode_subtitle2(context.get(), &subtitle, &got, packet.get()) >= 0 &&
                got) {
                // The packet's time is in units of the stream's time base, the display times are
                // milliseconds after it. At 1/90000, a pts of 135000 is 1.5 seconds; with a
                // display start of 0 and a video starting at 0.5, the picture starts at 1.0.
                const double at = static_cast<double>(packet->pts) * av_q2d(stream->time_base);
                DecodedSubpicture picture;
                picture.start = at + subtitle.start_display_time / 1000.0 - videoStart;
                picture.end = at + subtitle.end_display_time / 1000.0 - videoStart;
                for (unsigned n = 0; n < subtitle.num_rects; ++n) {
                    addPixels(*subtitle.rects[n], picture.alpha);
                }
                decoded.push_back(std::move(picture));
                // The pixels have been copied into picture by now, so the decoder's rectangles can
                // go.
                avsubtitle_free(&subtitle);
            }
        }
        // Packets of other streams must be released too, before the next read fills the same
        // packet.
        av_packet_unref(packet.get());
    }
    return decoded;
}
