// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QImage;
class Rle4Cursor;

// The caption band of a subpicture as its key indices: for every band row
// two planes of one bit per pixel, text and outline (never both at one
// pixel), the rest background. The one place where rows become RLE4 runs
// and index rows, whichever way the planes were filled.
class KeyRows {
public:
    static constexpr size_t kWordBits = 64;

    // rows rows of width pixels, all background.
    void Reset(int width, int rows);

    int Width() const { return m_width; }
    int Rows() const { return m_rows; }
    size_t Words() const { return m_words; }
    // The planes of row y, Words() words each; bits past the width stay clear.
    uint64_t* Text(int y) { return plane(m_text, y); }
    uint64_t* Outline(int y) { return plane(m_outline, y); }

    // Fills the planes from a Format_RGB32 drawing of the band (its first
    // Rows() rows and Width() columns): exactly white is background, exactly
    // red outline, every other colour text.
    void Classify(const QImage& band);

    // Row y as RLE4 runs, without an end code; the cursor needs room for
    // Rle4Cursor::MaxRowBytes of the width.
    void WriteRle4Row(int y, Rle4Cursor& out) const;
    // Row y as one key index per pixel; row holds Width() entries.
    void WriteIndexRow(int y, std::span<uint8_t> row) const;

private:
    uint64_t* plane(std::vector<uint64_t>& bits, int y)
    {
        return bits.data() + static_cast<size_t>(y) * m_words;
    }
    const uint64_t* plane(const std::vector<uint64_t>& bits, int y) const
    {
        return bits.data() + static_cast<size_t>(y) * m_words;
    }
    uint8_t indexAt(int y, size_t column) const;

    int m_width = 0;
    int m_rows = 0;
    size_t m_words = 0;
    std::vector<uint64_t> m_text;
    std::vector<uint64_t> m_outline;
};
