// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A four-character code as AVI and the video codec interface store it: the
// first character in the low byte ("dvsd" is 0x64737664).
constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

inline constexpr uint32_t kFourCCVideoCodec = MakeFourCC('v', 'i', 'd', 'c');
inline constexpr uint32_t kFourCCDvsd = MakeFourCC('d', 'v', 's', 'd');
inline constexpr uint32_t BI_RGB = 0;  // uncompressed
static_assert(kFourCCDvsd == 0x64737664);

// The picture format handed to and asked of a video decoder: a compressed
// frame (compression names the codec) or an uncompressed DIB (BI_RGB). An
// uncompressed DIB with a positive height is stored bottom-up; its rows are
// padded to a multiple of four bytes.
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;

    friend bool operator==(const BITMAPINFOHEADER&, const BITMAPINFOHEADER&) = default;
};

// Bytes in one row of an uncompressed DIB of this width and depth.
constexpr int64_t DibStride(int32_t width, uint16_t bitCount)
{
    return (static_cast<int64_t>(width) * bitCount + 31) / 32 * 4;
}
