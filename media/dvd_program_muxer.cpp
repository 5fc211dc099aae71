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

bool DvdProgramMuxer::Open(const std::string& path, std::string& error)
{
    if (!open("dvd", path, "no DVD program stream muxer", error)) {
        return false;
    }
    AVFormatContext& output = Context();
    output.packet_size = kPackBytes;
    output.max_delay = kMaxDelayMicroseconds;
    av_opt_set_int(output.priv_data, "muxrate", kMuxRateBitsPerSecond, 0);
    return true;
}

int DvdProgramMuxer::AddStream(const AVCodecContext& encoder)
{
    AVStream* stream = newStream(encoder);
    if (stream == nullptr) {
        return -1;
    }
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
    return writeHeader(nullptr, error);
}
