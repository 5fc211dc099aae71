// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The three parts in front of a subpicture's pixel data: the 14-byte file
// header, the 40-byte info header and the 16-entry palette, 118 bytes in all,
// little-endian.
inline constexpr uint32_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
inline constexpr uint32_t kSubpicturePaletteSize = 64;
inline constexpr uint32_t kSubpictureDataOffset =
    kBmpFileHeaderSize + kBmpInfoHeaderSize + kSubpicturePaletteSize;

// "BM", file size 118 + dataSize, reserved 0, data offset 118.
std::array<uint8_t, kBmpFileHeaderSize> BmpFileHeader(uint32_t dataSize);

// width, height (positive: rows bottom up), 1 plane, 4 bits, BI_RLE4, image
// size dataSize, no resolution, all 16 colours.
std::array<uint8_t, kBmpInfoHeaderSize> BmpInfoHeader(int32_t width, int32_t height,
                                                      uint32_t dataSize);

// Blue, green, red, reserved: white, red, black, then thirteen unused black
// entries. Fixed whatever the user's colours: the script header tells the
// authoring tool which key colour is text and which outline.
std::array<uint8_t, kSubpicturePaletteSize> SubpicturePalette();
