// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/rle4_bitmap.h"

#include <algorithm>

namespace {

// Checks that a file is the one exact BMP layout accepted here, then expands its runs to one
// palette index per pixel. The header check comes first, because the decoder cuts the file at this
// offset. Rows are then decoded in file order through a shared position, which must end exactly at
// the last byte. The offset is 118: file header, info header and sixteen 4-byte palette entries.
constexpr size_t kHeadersBytes = 14 + 40 + 64;

uint32_t Le32At(std::span<const uint8_t> bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t Le16At(std::span<const uint8_t> bytes, size_t at)
{
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

bool HeadersAgree(std::span<const uint8_t> file)
{
    return file.size() >= kHeadersBytes && file[0] == 'B' && file[1] == 'M' &&
           Le32At(file, 2) == file.size() && Le32At(file, 10) == kHeadersBytes &&
           Le32At(file, 14) == 40 && Le16At(file, 26) == 1 && Le16At(file, 28) == 4 &&
           Le32At(file, 30) == 2 && Le32At(file, 34) == file.size() - kHeadersBytes;
}

// Decodes one row at data[at...], leaving at behind its closing escape; the
// escape's second byte is reported in end (0 end of line, 1 end of bitmap).
bool DecodeRow(std::span<const uint8_t> data, size_t& at, int width, uint8_t* row, uint8_t& end)
{
    int x = 0;
    while (data.size() - at >= 2) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count == 0) {
            end = value;
            return (value == 0 || value == 1) && x == width;
        }
        // Tested before writing, so a run can't leave its row: with width 5 and x at 3, a count of
        // 3 is refused.
        if (width - x < count) {
            return false;
        }
        for (int i = 0; i < count; ++i, ++x) {
            // The high nibble comes first, so bytes 05 12 give 1 2 1 2 1.
            row[x] = i % 2 == 0 ? value >> 4 : value & 0x0F;
        }
    }
    return false;
}

}  // namespace

std::optional<Rle4Bitmap> DecodeStrictRle4Bmp(std::span<const uint8_t> file)
{
    if (!HeadersAgree(file)) {
        return std::nullopt;
    }
    const auto width = int32_t(Le32At(file, 18));
    const auto height = int32_t(Le32At(file, 22));
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Rle4Bitmap bitmap{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0xFF)};
    const auto data = file.subspan(kHeadersBytes);
    size_t at = 0;
    // BMP stores the bottom row first, while indices start at the top.
    for (int y = height - 1; y >= 0; --y) {
        uint8_t end = 0;
        if (!DecodeRow(data, at, width, &bitmap.indices[size_t(y) * size_t(width)], end) ||
            end != (y == 0 ? 1 : 0)) {
            return std::nullopt;
        }
    }
    if (at != data.size()) {
        return std::nullopt;
    }
    return bitmap;
}
