// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mp4_muxer.h"

void Mp4Muxer::OutputFreer::operator()(AVFormatContext* context) const
{
    if (context->pb != nullptr) {
        avio_closep(&context->pb);
    }
    avformat_free_context(context);
}

Mp4Muxer::~Mp4Muxer() = default;

bool Mp4Muxer::Open(const std::string& path, std::string& error)
{
    AVFormatContext* output = nullptr;
    // The index is moved to the front by opening the file again by this name.
    const std::string url = FileProtocolUrl(path);
    if (avformat_alloc_output_context2(&output, nullptr, "mp4", url.c_str()) < 0) {
        error = "no MP4 muxer";
        return false;
    }
    m_output.reset(output);
    if (const int code = avio_open(&output->pb, url.c_str(), AVIO_FLAG_WRITE); code < 0) {
        error = AvErrorText(code);
        return false;
    }
    return true;
}

int Mp4Muxer::AddStream(const AVCodecContext& encoder)
{
    AVStream* stream = avformat_new_stream(m_output.get(), nullptr);
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, &encoder) < 0) {
        return -1;
    }
    stream->time_base = encoder.time_base;
    stream->avg_frame_rate = encoder.framerate;
    return stream->index;
}

bool Mp4Muxer::Begin(std::string& error)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int code = avformat_write_header(m_output.get(), &options);
    av_dict_free(&options);
    if (code < 0) {
        error = AvErrorText(code);
        return false;
    }
    m_begun = true;
    return true;
}

bool Mp4Muxer::Write(AVPacket& packet, int index, AVRational encoderTimeBase)
{
    packet.stream_index = index;
    av_packet_rescale_ts(&packet, encoderTimeBase, m_output->streams[index]->time_base);
    const int code = av_interleaved_write_frame(m_output.get(), &packet);
    if (code < 0) {
        m_writeError = AvErrorText(code);
    }
    return code >= 0;
}

bool Mp4Muxer::Finish(std::string& error)
{
    if (!m_begun) {
        return false;
    }
    m_begun = false;
    int code = av_write_trailer(m_output.get());
    if (code >= 0) {
        code = avio_closep(&m_output->pb);
    }
    if (code < 0) {
        error = AvErrorText(code);
        return false;
    }
    return true;
}
