// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "render/subpicture_indices.h"

// BMP run-length encoding with 4 bits per pixel, encoded mode only: each run
// is a count (1 to 255) and its index in both nibbles. Absolute mode and
// deltas are never written, so a player's decoder meets only the simplest
// codes.

// Writes RLE4 codes into memory reserved for them beforehand: a writer kept
// for a job encodes thousands of files of a few thousand codes each.
class Rle4Cursor {
public:
    static constexpr size_t kLongestRun = 255;

    // The bytes of a run of length pixels.
    static constexpr size_t RunBytes(size_t length)
    {
        return 2 * ((length + kLongestRun - 1) / kLongestRun);
    }
    // The most bytes the runs of a row of width pixels and its end code
    // take: a run per pixel at worst, and a long run cut in parts of 255
    // takes fewer bytes than its pixels.
    static constexpr size_t MaxRowBytes(size_t width) { return 2 * width + 2; }

    explicit Rle4Cursor(uint8_t* at) : m_at(at) {}

    // A run of length pixels of one index, cut into runs of at most 255.
    void Run(size_t length, uint8_t index)
    {
        const auto both = static_cast<uint8_t>((index & 0x0F) * 0x11);
        for (; length > kLongestRun; length -= kLongestRun) {
            *m_at++ = static_cast<uint8_t>(kLongestRun);
            *m_at++ = both;
        }
        if (length > 0) {
            *m_at++ = static_cast<uint8_t>(length);
            *m_at++ = both;
        }
    }
    // The code that ends a row: 00 00 (end of line), or 00 01 (end of
    // bitmap) after the last row written, the top one.
    void RowEnd(bool topRow)
    {
        *m_at++ = 0x00;
        *m_at++ = topRow ? 0x01 : 0x00;
    }
    void Copy(std::span<const uint8_t> codes)
    {
        m_at = std::copy(codes.begin(), codes.end(), m_at);
    }
    uint8_t* At() const { return m_at; }

private:
    uint8_t* m_at;
};

// Appends a run of length pixels of one index, as Rle4Cursor::Run writes it.
void AppendRle4Run(size_t length, uint8_t index, std::vector<uint8_t>& out);

// Appends the runs of one row of indices (0 to 15), without an end code.
void AppendRle4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& out);

// Appends the runs of a row of width background pixels, without an end code:
// FF 00 FF 00 D2 00 for the 720 pixels of a DV frame.
void AppendRle4BackgroundRow(int width, std::vector<uint8_t>& out);

// Appends the code that ends a row, as Rle4Cursor::RowEnd writes it.
void AppendRle4RowEnd(bool topRow, std::vector<uint8_t>& out);

// The pixel data of a whole subpicture: rows bottom first (BMP order), each
// followed by 00 00 (end of line), except the top row, followed by 00 01
// (end of bitmap). Room for the unencoded 4-bit image is reserved first; a
// dense caption may need more, and the buffer grows as needed.
std::vector<uint8_t> EncodeRle4(const SubpictureIndices& picture);
