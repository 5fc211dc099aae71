// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dv_decoder.h"

#include <array>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/dv_profile.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

// Every standard-definition DV frame, 25 Mbit/s: PAL as IEC 61834 (4:2:0) or
// SMPTE 314M (4:1:1), NTSC in 4:1:1. The 50 Mbit/s and HD profiles share some
// sizes but not the frame byte counts, so "dvsd" never takes them.
constexpr std::array kDvsdChromaFormats{AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV411P};

bool IsDvsdFrameFormat(int width, int height, uint32_t frameBytes)
{
    for (const AVPixelFormat chroma : kDvsdChromaFormats) {
        const AVDVProfile* profile = av_dv_codec_profile(width, height, chroma);
        if (profile && profile->frame_size > 0 &&
            static_cast<uint32_t>(profile->frame_size) == frameBytes) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DvDecoder::CodecContextDeleter::operator()(AVCodecContext* context) const
{
    avcodec_free_context(&context);
}

void DvDecoder::FrameDeleter::operator()(AVFrame* frame) const
{
    av_frame_free(&frame);
}

void DvDecoder::PacketDeleter::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

void DvDecoder::ScalerDeleter::operator()(SwsContext* scaler) const
{
    sws_freeContext(scaler);
}

DvDecoder::~DvDecoder() = default;

std::unique_ptr<DvDecoder> DvDecoder::Open(uint32_t type, uint32_t handler, int mode)
{
    if (type != kFourCCVideoCodec || handler != kFourCCDvsd || mode != ICMODE_DECOMPRESS) {
        return nullptr;
    }
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
    if (!codec) {
        return nullptr;
    }
    auto decoder = std::make_unique<DvDecoder>(OpenKey{});
    decoder->m_context.reset(avcodec_alloc_context3(codec));
    decoder->m_frame.reset(av_frame_alloc());
    decoder->m_packet.reset(av_packet_alloc());
    if (!decoder->m_context || !decoder->m_frame || !decoder->m_packet ||
        avcodec_open2(decoder->m_context.get(), codec, nullptr) < 0) {
        return nullptr;
    }
    return decoder;
}

bool DvDecoder::QueryDecompress(const BITMAPINFOHEADER& in, const BITMAPINFOHEADER& out) const
{
    if (in.biCompression != kFourCCDvsd ||
        !IsDvsdFrameFormat(in.biWidth, in.biHeight, in.biSizeImage)) {
        return false;
    }
    const bool sameSize =
        out.biWidth == in.biWidth && (out.biHeight == in.biHeight || out.biHeight == -in.biHeight);
    const int64_t imageBytes = DibStride(out.biWidth, 24) * in.biHeight;
    return out.biCompression == BI_RGB && out.biBitCount == 24 && sameSize &&
           (out.biSizeImage == 0 || out.biSizeImage >= imageBytes);
}

bool DvDecoder::Decompress(const BITMAPINFOHEADER& in, std::span<const uint8_t> frame,
                           const BITMAPINFOHEADER& out, std::span<uint8_t> image)
{
    if (!QueryDecompress(in, out) || frame.size() < in.biSizeImage) {
        return false;
    }
    return DecodePacket(frame.first(in.biSizeImage)) && m_frame->width == in.biWidth &&
           m_frame->height == in.biHeight && ConvertToDib(out, image);
}

// The decoder reads its input in whole words and may look past the end of the
// frame, so it gets a copy followed by the zeroed padding it needs
// (av_new_packet zeroes it), never the caller's bytes themselves.
bool DvDecoder::DecodePacket(std::span<const uint8_t> bytes)
{
    av_frame_unref(m_frame.get());
    if (av_new_packet(m_packet.get(), static_cast<int>(bytes.size())) < 0) {
        return false;
    }
    std::memcpy(m_packet->data, bytes.data(), bytes.size());
    const int sent = avcodec_send_packet(m_context.get(), m_packet.get());
    av_packet_unref(m_packet.get());
    // One DV packet is one picture; the decoder holds nothing back.
    return sent >= 0 && avcodec_receive_frame(m_context.get(), m_frame.get()) >= 0;
}

bool DvDecoder::QueryDecompressStretched(const BITMAPINFOHEADER& in,
                                         const BITMAPINFOHEADER& out) const
{
    if (in.biCompression != kFourCCDvsd ||
        !IsDvsdFrameFormat(in.biWidth, in.biHeight, in.biSizeImage)) {
        return false;
    }
    const int64_t height = out.biHeight < 0 ? -int64_t{out.biHeight} : int64_t{out.biHeight};
    const bool fits = out.biWidth > 0 && out.biWidth <= kLargestStretch && height > 0 &&
                      height <= kLargestStretch;
    return out.biCompression == BI_RGB && out.biBitCount == 32 && fits &&
           (out.biSizeImage == 0 || out.biSizeImage >= DibStride(out.biWidth, 32) * height);
}

bool DvDecoder::DecompressStretched(const BITMAPINFOHEADER& in, std::span<const uint8_t> frame,
                                    const BITMAPINFOHEADER& out, std::span<uint8_t> image)
{
    if (!QueryDecompressStretched(in, out) || frame.size() < in.biSizeImage) {
        return false;
    }
    return DecodePacket(frame.first(in.biSizeImage)) && m_frame->width == in.biWidth &&
           m_frame->height == in.biHeight && StretchToDib(out, image);
}

namespace {

// Writes the whole of frame through scaler into a DIB of height rows of
// stride bytes; a bottom-up DIB is written from its last row upward with a
// negative stride.
bool ScaleIntoDib(SwsContext* scaler, const AVFrame& frame, int height, int64_t stride,
                  bool bottomUp, std::span<uint8_t> image)
{
    if (static_cast<int64_t>(image.size()) < stride * height) {
        return false;
    }
    uint8_t* first = image.data() + (bottomUp ? stride * (height - 1) : 0);
    uint8_t* planes[4] = {first, nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(bottomUp ? -stride : stride), 0, 0, 0};
    const int rows =
        sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return rows == height;
}

// The colour conversion of a DIB of the frame's size.
constexpr int kSameSizeFilter = SWS_BICUBIC;

// Area averaging is what a smaller picture of video wants: every pixel of
// the frame counts once, so fine detail turns to its mean instead of
// flickering in and out as the picked pixels change, and one halving is the
// mean of each two by two block, as a bilinear stretch gives at exactly half
// the size. Without full chroma swscale would give each two pixels of packed
// RGB one colour, which at half size halves the colour detail DV carries
// (a 4:2:0 frame has one colour sample per pixel of the half-size picture).
// At the frame's own size the conversion is the one of the 24-bit DIB, so
// both have the same colours.
constexpr int kStretchFilter = SWS_AREA | SWS_FULL_CHR_H_INT;

}  // namespace

bool DvDecoder::ConvertToDib(const BITMAPINFOHEADER& out, std::span<uint8_t> image)
{
    const int width = m_frame->width;
    const int height = m_frame->height;
    m_scaler.reset(sws_getCachedContext(
        m_scaler.release(), width, height, static_cast<AVPixelFormat>(m_frame->format), width,
        height, AV_PIX_FMT_BGR24, kSameSizeFilter, nullptr, nullptr, nullptr));
    return m_scaler && ScaleIntoDib(m_scaler.get(), *m_frame, height, DibStride(width, 24),
                                    out.biHeight > 0, image);
}

bool DvDecoder::StretchToDib(const BITMAPINFOHEADER& out, std::span<uint8_t> image)
{
    const int width = out.biWidth;
    const int height = out.biHeight < 0 ? -out.biHeight : out.biHeight;
    const bool sameSize = width == m_frame->width && height == m_frame->height;
    m_stretcher.reset(sws_getCachedContext(
        m_stretcher.release(), m_frame->width, m_frame->height,
        static_cast<AVPixelFormat>(m_frame->format), width, height, AV_PIX_FMT_BGRA,
        sameSize ? kSameSizeFilter : kStretchFilter, nullptr, nullptr, nullptr));
    return m_stretcher && ScaleIntoDib(m_stretcher.get(), *m_frame, height, DibStride(width, 32),
                                       out.biHeight > 0, image);
}
