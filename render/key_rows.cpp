// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/key_rows.h"

#include <QImage>
#include <algorithm>
#include <bit>

#include "render/key_colors.h"
#include "render/rle4_encoder.h"

// Text and outline never share a pixel, so the index is the two bits read as
// a number.
static_assert(kIndexText == 2 && kIndexOutline == 1 && kIndexBackground == 0);

// Negative sizes become 0. Words are rounded up: a width of 100 takes 2 words per row. Both planes
// are zeroed even when the size is unchanged.
void KeyRows::Reset(int width, int rows)
{
    m_width = std::max(width, 0);
    m_rows = std::max(rows, 0);
    m_words = (static_cast<size_t>(m_width) + kWordBits - 1) / kWordBits;
    const size_t words = m_words * static_cast<size_t>(m_rows);
    m_text.assign(words, 0);
    m_outline.assign(words, 0);
}

// Only sets bits and never clears them, so Reset must come first. Rows and columns the band lacks
// stay background, and the pixel's alpha is ignored.
void KeyRows::Classify(const QImage& band)
{
    const int rows = std::min(m_rows, band.height());
    const auto columns = static_cast<size_t>(std::min(m_width, band.width()));
    for (int y = 0; y < rows; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        uint64_t* text = Text(y);
        uint64_t* outline = Outline(y);
        for (size_t x = 0; x < columns; ++x) {
            const QRgb pixel = pixels[x];
            const uint8_t index =
                ClassifyColor(MakeColorref(qRed(pixel), qGreen(pixel), qBlue(pixel)));
            // Column 0 is the lowest bit of word 0; column 70 is bit 6 of word 1.
            const uint64_t bit = uint64_t{1} << (x % kWordBits);
            if (index == kIndexText) {
                text[x / kWordBits] |= bit;
            } else if (index == kIndexOutline) {
                outline[x / kWordBits] |= bit;
            }
        }
    }
}

// Text counts 2 and outline 1, so a pixel set in both planes would give 3, which is no key index.
uint8_t KeyRows::indexAt(int y, size_t column) const
{
    const size_t word = column / kWordBits;
    const size_t bit = column % kWordBits;
    return static_cast<uint8_t>((plane(m_text, y)[word] >> bit & 1) * 2 +
                                (plane(m_outline, y)[word] >> bit & 1));
}

// Finds run borders a word at a time. With width 6 and text at columns 2 and 3, the text word is
// 001100 and the changes are 010100, bits 2 and 4: the runs are 2 background, 2 text, 2
// background.
void KeyRows::WriteRle4Row(int y, Rle4Cursor& out) const
{
    const auto width = static_cast<size_t>(m_width);
    const uint64_t* text = plane(m_text, y);
    const uint64_t* outline = plane(m_outline, y);
    // A run begins at each column whose index differs from the one before;
    // column 0 begins the first, and the row's end closes the last.
    size_t runStart = 0;
    uint64_t textBefore = 0;
    uint64_t outlineBefore = 0;
    for (size_t w = 0; w < m_words; ++w) {
        // Each bit is compared with the column before it; the top bit of the previous word is
        // carried into bit 0, so a run crossing a word border is not split.
        uint64_t changes = (text[w] ^ (text[w] << 1 | textBefore)) |
                           (outline[w] ^ (outline[w] << 1 | outlineBefore));
        textBefore = text[w] >> (kWordBits - 1);
        outlineBefore = outline[w] >> (kWordBits - 1);
        if (w == 0) {
            // Column 0 has no predecessor; an inked first pixel would otherwise emit a run of
            // length 0.
            changes &= ~uint64_t{1};
        }
        // Takes the set bits from lowest to highest, clearing one per step, so runs come out left
        // to right.
        for (; changes != 0; changes &= changes - 1) {
            const size_t column = w * kWordBits + static_cast<size_t>(std::countr_zero(changes));
            out.Run(column - runStart, indexAt(y, runStart));
            runStart = column;
        }
    }
    // When the last pixel is inked and the width is no multiple of 64, the clear bit after it
    // already closed the run at column width, and nothing is left to write. A width of 0 writes
    // nothing either.
    if (width > runStart) {
        out.Run(width - runStart, indexAt(y, runStart));
    }
}

void KeyRows::WriteIndexRow(int y, std::span<uint8_t> row) const
{
    // Entries of row beyond the width are left as they were.
    const size_t columns = std::min(row.size(), static_cast<size_t>(m_width));
    for (size_t x = 0; x < columns; ++x) {
        row[x] = indexAt(y, x);
    }
}
