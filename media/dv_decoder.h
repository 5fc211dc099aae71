// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "media/bitmap_info_header.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

inline constexpr int ICMODE_DECOMPRESS = 2;

// A DV video decompressor with the steps of the platform's codec interface:
// open one for a codec type and handler, ask whether it can turn an input
// format into an output format, decompress one frame at a time, close it by
// destroying it. It decodes standard-definition DV ("dvsd": 720 x 576 PAL
// frames of 144000 bytes, 4:2:0 or 4:1:1, and 720 x 480 NTSC frames of 120000
// bytes, 4:1:1) into 24-bit DIBs of the same size, BGR bytes in each pixel,
// or, stretched in the same step, into 32-bit DIBs of any size.
class DvDecoder {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // A decoder for type "vidc", handler "dvsd" and mode ICMODE_DECOMPRESS;
    // none for anything else or when the library has no DV decoder.
    static std::unique_ptr<DvDecoder> Open(uint32_t type, uint32_t handler, int mode);

    explicit DvDecoder(OpenKey) {}  // only Open makes one
    ~DvDecoder();
    DvDecoder(const DvDecoder&) = delete;
    DvDecoder& operator=(const DvDecoder&) = delete;

    // True when frames of format in can be decoded into format out: in is a
    // "dvsd" frame of a DV size with its DV frame byte count, out an
    // uncompressed 24-bit DIB of the same width and height (either row order).
    bool QueryDecompress(const BITMAPINFOHEADER& in, const BITMAPINFOHEADER& out) const;

    // Decodes the in.biSizeImage bytes at the start of frame into image, laid
    // out as out says. False, with image possibly half written, when the
    // formats do not pass QueryDecompress, frame or image is too short, the
    // data does not decode, or the frame's own header names another size.
    bool Decompress(const BITMAPINFOHEADER& in, std::span<const uint8_t> frame,
                    const BITMAPINFOHEADER& out, std::span<uint8_t> image);

    // True when frames of format in can be decoded and stretched into format
    // out: in as for QueryDecompress, out an uncompressed 32-bit DIB (B, G, R
    // and one unused byte, 255, in each pixel) of any size up to
    // kLargestStretch on each side, either row order.
    bool QueryDecompressStretched(const BITMAPINFOHEADER& in, const BITMAPINFOHEADER& out) const;

    // Decodes as Decompress does and stretches the picture over out's size in
    // the same conversion, on this thread alone: each pixel of a smaller
    // picture is the average of the frame's pixels it covers, a picture of
    // the frame's size has the very colours Decompress gives. False, with
    // image possibly half written, as Decompress.
    bool DecompressStretched(const BITMAPINFOHEADER& in, std::span<const uint8_t> frame,
                             const BITMAPINFOHEADER& out, std::span<uint8_t> image);

    static constexpr int32_t kLargestStretch = 4096;

private:
    struct CodecContextDeleter {
        void operator()(AVCodecContext* context) const;
    };
    struct FrameDeleter {
        void operator()(AVFrame* frame) const;
    };
    struct PacketDeleter {
        void operator()(AVPacket* packet) const;
    };
    struct ScalerDeleter {
        void operator()(SwsContext* scaler) const;
    };
    bool DecodePacket(std::span<const uint8_t> bytes);
    bool ConvertToDib(const BITMAPINFOHEADER& out, std::span<uint8_t> image);
    bool StretchToDib(const BITMAPINFOHEADER& out, std::span<uint8_t> image);

    std::unique_ptr<AVCodecContext, CodecContextDeleter> m_context;
    std::unique_ptr<AVFrame, FrameDeleter> m_frame;
    std::unique_ptr<AVPacket, PacketDeleter> m_packet;
    std::unique_ptr<SwsContext, ScalerDeleter> m_scaler;
    std::unique_ptr<SwsContext, ScalerDeleter> m_stretcher;
};
