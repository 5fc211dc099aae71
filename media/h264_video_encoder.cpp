// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/h264_video_encoder.h"

#include <algorithm>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

constexpr int kBestQuality = 0;
constexpr int kWorstQuality = 51;

}  // namespace

bool H264VideoEncoder::Open(const Picture& picture, int quality, std::string& error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    m_encoder.reset(codec != nullptr ? avcodec_alloc_context3(codec) : nullptr);
    if (!m_encoder) {
        error = "no H.264 encoder (libx264)";
        return false;
    }
    AVCodecContext& encoder = *m_encoder;
    encoder.width = picture.width;
    encoder.height = picture.height;
    encoder.pix_fmt = AV_PIX_FMT_YUV420P;
    encoder.framerate = picture.rate;
    encoder.time_base = av_inv_q(picture.rate);
    encoder.sample_aspect_ratio = {1, 1};
    encoder.field_order = AV_FIELD_PROGRESSIVE;
    encoder.color_range = AVCOL_RANGE_MPEG;
    encoder.colorspace = picture.pal ? AVCOL_SPC_BT470BG : AVCOL_SPC_SMPTE170M;
    encoder.color_primaries = picture.pal ? AVCOL_PRI_BT470BG : AVCOL_PRI_SMPTE170M;
    encoder.color_trc = picture.pal ? AVCOL_TRC_GAMMA28 : AVCOL_TRC_SMPTE170M;
    encoder.thread_count = 0;
    // The moov atom at the front needs the parameter sets out of band.
    encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(encoder.priv_data, "preset", "medium", 0);
    av_opt_set_double(encoder.priv_data, "crf", std::clamp(quality, kBestQuality, kWorstQuality), 0);
    // A forced key picture is an IDR picture, where a player can start.
    av_opt_set_int(encoder.priv_data, "forced-idr", 1, 0);
    if (const int code = avcodec_open2(m_encoder.get(), codec, nullptr); code < 0) {
        error = "the H.264 encoder refused the picture: " + AvErrorText(code);
        return false;
    }
    return true;
}

bool H264VideoEncoder::Encode(AVFrame& picture, int64_t frame, bool sceneStart,
                              const PacketSink& sink)
{
    // A decoded DV picture says it is intra coded, and filters pass that on;
    // left so, every H.264 picture would be an IDR picture.
    picture.pict_type = sceneStart ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    picture.key_frame = sceneStart ? 1 : 0;
    picture.interlaced_frame = 0;
    picture.pts = frame;
    picture.sample_aspect_ratio = {1, 1};
    if (avcodec_send_frame(m_encoder.get(), &picture) < 0) {
        return false;
    }
    return drain(sink);
}

bool H264VideoEncoder::Flush(const PacketSink& sink)
{
    avcodec_send_frame(m_encoder.get(), nullptr);
    return drain(sink);
}

bool H264VideoEncoder::drain(const PacketSink& sink)
{
    return DrainPackets(*m_encoder, *m_packet, sink);
}
