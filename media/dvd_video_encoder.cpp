// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvd_video_encoder.h"

#include "media/dv_shape.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace {

constexpr int kWidth = 720;
constexpr int kPalHeight = 576;
constexpr int kNtscHeight = 480;
// The longest group of pictures a DVD allows: 15 fields pairs in PAL, 18 in NTSC.
constexpr int kPalGop = 15;
constexpr int kNtscGop = 18;
constexpr int64_t kBitRate = 6000000;
constexpr int64_t kMaxBitRate = 9000000;
constexpr int kBufferBits = 224 * 1024 * 8;
constexpr int kNoSceneChangeDetection = 1000000000;

// The pixel shapes of ITU-R BT.601 that DVD players know, by system and
// screen: PAL 4:3 16/15, PAL 16:9 64/45, NTSC 4:3 8/9, NTSC 16:9 32/27.
AVRational dvdPixelShape(bool pal, bool wide)
{
    if (pal) {
        return wide ? AVRational{64, 45} : AVRational{16, 15};
    }
    return wide ? AVRational{32, 27} : AVRational{8, 9};
}

}  // namespace

bool DvdVideoEncoder::Open(const AVCodecParameters& dv, AVRational rate, std::string& error)
{
    m_encoder = AllocEncoder(AV_CODEC_ID_MPEG2VIDEO);
    if (!m_encoder || !configure(dv, rate)) {
        error = "no MPEG-2 video encoder";
        return false;
    }
    if (const int code = avcodec_open2(m_encoder.get(), m_encoder->codec, nullptr); code < 0) {
        error = "the MPEG-2 video encoder refused the clip: " + AvErrorText(code);
        return false;
    }
    return true;
}

bool DvdVideoEncoder::configure(const AVCodecParameters& dv, AVRational rate)
{
    m_pal = IsPalRate(rate);
    m_wide = IsWideDv(dv);
    AVCodecContext& encoder = *m_encoder;
    encoder.width = kWidth;
    encoder.height = m_pal ? kPalHeight : kNtscHeight;
    encoder.pix_fmt = AV_PIX_FMT_YUV420P;
    encoder.framerate = m_pal ? AVRational{25, 1} : AVRational{30000, 1001};
    encoder.time_base = av_inv_q(encoder.framerate);
    encoder.sample_aspect_ratio = dvdPixelShape(m_pal, m_wide);
    encoder.gop_size = m_pal ? kPalGop : kNtscGop;
    encoder.bit_rate = kBitRate;
    encoder.rc_max_rate = kMaxBitRate;
    encoder.rc_min_rate = 0;
    encoder.rc_buffer_size = kBufferBits;
    encoder.field_order = AV_FIELD_BB;
    // Interlaced DCT marks the pictures as interlaced (progressive_frame 0)
    // and codes each field's lines apart where that pays; field-based motion
    // search would cost about half again as much time for little gain on
    // camcorder video.
    encoder.flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_CLOSED_GOP;
    // A closed group cannot begin where the encoder sees a cut of its own;
    // the scenes the recording times show begin their groups instead.
    av_opt_set_int(encoder.priv_data, "sc_threshold", kNoSceneChangeDetection, 0);
    encoder.thread_count = 0;
    encoder.color_range = AVCOL_RANGE_MPEG;
    return true;
}

// The DV picture itself when it already has the DVD's size and sampling
// (PAL DV is 4:2:0); NTSC DV's 4:1:1 is converted.
AVFrame* DvdVideoEncoder::converted(AVFrame& picture)
{
    const AVCodecContext& encoder = *m_encoder;
    if (picture.format == encoder.pix_fmt && picture.width == encoder.width &&
        picture.height == encoder.height) {
        return &picture;
    }
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), picture.width, picture.height,
                                        static_cast<AVPixelFormat>(picture.format), encoder.width,
                                        encoder.height, encoder.pix_fmt, SWS_BICUBIC, nullptr,
                                        nullptr, nullptr));
    if (!m_scaler) {
        return nullptr;
    }
    if (!m_scaled) {
        m_scaled.reset(av_frame_alloc());
        m_scaled->format = encoder.pix_fmt;
        m_scaled->width = encoder.width;
        m_scaled->height = encoder.height;
        if (av_frame_get_buffer(m_scaled.get(), 0) < 0) {
            m_scaled.reset();
            return nullptr;
        }
    }
    if (av_frame_make_writable(m_scaled.get()) < 0 ||
        sws_scale(m_scaler.get(), picture.data, picture.linesize, 0, picture.height,
                  m_scaled->data, m_scaled->linesize) < 0) {
        return nullptr;
    }
    return m_scaled.get();
}

bool DvdVideoEncoder::Encode(AVFrame& picture, int64_t frame, bool sceneStart,
                             const PacketSink& sink)
{
    AVFrame* input = converted(picture);
    if (input == nullptr) {
        return false;
    }
    // A decoded DV picture says it is intra coded; left so, it would make
    // every MPEG-2 picture an intra picture.
    input->pict_type = sceneStart ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    input->key_frame = sceneStart ? 1 : 0;
    input->interlaced_frame = 1;
    input->top_field_first = 0;
    input->pts = frame;
    input->sample_aspect_ratio = m_encoder->sample_aspect_ratio;
    if (avcodec_send_frame(m_encoder.get(), input) < 0) {
        return false;
    }
    return drain(sink);
}

bool DvdVideoEncoder::Flush(const PacketSink& sink)
{
    avcodec_send_frame(m_encoder.get(), nullptr);
    return drain(sink);
}

bool DvdVideoEncoder::drain(const PacketSink& sink)
{
    return DrainPackets(*m_encoder, *m_packet, sink);
}
