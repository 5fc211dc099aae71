// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/bmp_headers.h"

#include <cstddef>

#include "render/key_colors.h"

namespace {

// Lays out the bytes in front of a subpicture's RLE4 pixel data as three separate arrays. Each
// function starts from a zeroed array and stores only the fields that need a value, a byte at a
// time, so the result is little-endian whatever the host. Both headers must be given the same
// dataSize, since one counts it in the file size and the other states it as the image size.
constexpr uint16_t kBmpSignature = 0x4D42;  // "BM" read little-endian
constexpr uint16_t kPlanes = 1;
constexpr uint16_t kBitsPerPixel = 4;
constexpr uint32_t kBiRle4 = 2;

template <size_t N>
void put16(std::array<uint8_t, N>& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

template <size_t N>
void put32(std::array<uint8_t, N>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

template <size_t N>
void putColor(std::array<uint8_t, N>& bytes, size_t index, COLORREF color)
{
    // A COLORREF has red in its low byte, the reverse of the order here.
    bytes[4 * index] = static_cast<uint8_t>(color >> 16);     // blue
    bytes[4 * index + 1] = static_cast<uint8_t>(color >> 8);  // green
    bytes[4 * index + 2] = static_cast<uint8_t>(color);       // red
}

}  // namespace

std::array<uint8_t, kBmpFileHeaderSize> BmpFileHeader(uint32_t dataSize)
{
    std::array<uint8_t, kBmpFileHeaderSize> bytes{};
    put16(bytes, 0, kBmpSignature);
    // For 1000 bytes of data this is 1118, or 0x045E, stored as 5E 04 00 00; dataSize must not
    // exceed 4294967177 for the sum to fit.
    put32(bytes, 2, kSubpictureDataOffset + dataSize);
    put32(bytes, 10, kSubpictureDataOffset);
    return bytes;
}

std::array<uint8_t, kBmpInfoHeaderSize> BmpInfoHeader(int32_t width, int32_t height,
                                                      uint32_t dataSize)
{
    std::array<uint8_t, kBmpInfoHeaderSize> bytes{};
    put32(bytes, 0, kBmpInfoHeaderSize);
    put32(bytes, 4, static_cast<uint32_t>(width));
    put32(bytes, 8, static_cast<uint32_t>(height));
    put16(bytes, 12, kPlanes);
    put16(bytes, 14, kBitsPerPixel);
    put32(bytes, 16, kBiRle4);
    put32(bytes, 20, dataSize);
    // Resolutions, colours used and important colours stay 0.
    return bytes;
}

std::array<uint8_t, kSubpicturePaletteSize> SubpicturePalette()
{
    // The zeroed array already holds the reserved bytes and the black of the unused entries.
    std::array<uint8_t, kSubpicturePaletteSize> bytes{};
    putColor(bytes, kIndexBackground, kBackgroundColor);
    putColor(bytes, kIndexOutline, kOutlineColor);
    putColor(bytes, kIndexText, kTextColor);
    return bytes;
}
