// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvd_program_muxer.h"

#include <cstring>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

constexpr int kPackBytes = 2048;
constexpr int64_t kMuxRateBitsPerSecond = 10080000;
// How far the muxer may hold packets back to interleave them, as players
// buffer a DVD's streams.
constexpr int kMaxDelayMicroseconds = 700000;

}  // namespace

void DvdProgramMuxer::OutputFreer::operator()(AVFormatContext* context) const
{
    if (context->pb != nullptr) {
        avio_closep(&context->pb);
    }
    avformat_free_context(context);
}

DvdProgramMuxer::~DvdProgramMuxer() = default;

bool DvdProgramMuxer::Open(const std::string& path, std::string& error)
{
    AVFormatContext* output = nullptr;
    const std::string url = FileProtocolUrl(path);
    if (avformat_alloc_output_context2(&output, nullptr, "dvd", url.c_str()) < 0) {
        error = "no DVD program stream muxer";
        return false;
    }
    m_output.reset(output);
    output->packet_size = kPackBytes;
    output->max_delay = kMaxDelayMicroseconds;
    av_opt_set_int(output->priv_data, "muxrate", kMuxRateBitsPerSecond, 0);
    if (const int code = avio_open(&output->pb, url.c_str(), AVIO_FLAG_WRITE); code < 0) {
        error = AvErrorText(code);
        return false;
    }
    return true;
}

int DvdProgramMuxer::AddStream(const AVCodecContext& encoder)
{
    AVStream* stream = avformat_new_stream(m_output.get(), nullptr);
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, &encoder) < 0) {
        return -1;
    }
    stream->time_base = encoder.time_base;
    // The muxer sizes the stream's buffer in the pack headers from the
    // encoder's buffer properties, which travel as the stream's side data.
    for (int n = 0; n < encoder.nb_coded_side_data; ++n) {
        const AVPacketSideData& data = encoder.coded_side_data[n];
        uint8_t* copy = av_stream_new_side_data(stream, data.type, data.size);
        if (copy == nullptr) {
            return -1;
        }
        std::memcpy(copy, data.data, data.size);
    }
    return stream->index;
}

bool DvdProgramMuxer::Begin(std::string& error)
{
    if (const int code = avformat_write_header(m_output.get(), nullptr); code < 0) {
        error = AvErrorText(code);
        return false;
    }
    m_begun = true;
    return true;
}

bool DvdProgramMuxer::Write(AVPacket& packet, int index, AVRational encoderTimeBase)
{
    packet.stream_index = index;
    av_packet_rescale_ts(&packet, encoderTimeBase, m_output->streams[index]->time_base);
    return av_interleaved_write_frame(m_output.get(), &packet) >= 0;
}

bool DvdProgramMuxer::Finish(std::string& error)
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
