// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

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
