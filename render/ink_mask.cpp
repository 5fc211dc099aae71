// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ink_mask.h"

#include <QImage>
#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"

namespace {

// Format_RGB32 pixels are 0xFFRRGGBB words; only the colour counts.
constexpr QRgb kColourBits = 0x00FFFFFF;
constexpr QRgb kWhite = 0x00FFFFFF;
constexpr QRgb kBlack = 0x00000000;
constexpr size_t kWordBits = 64;

bool bitAt(const std::vector<uint64_t>& bits, size_t column)
{
    return (bits[column / kWordBits] >> (column % kWordBits) & 1) != 0;
}

// The first column from `from` on, before end, whose bit is `value`; end
// when there is none. Whole words of the other value are passed at once.
size_t firstWith(const std::vector<uint64_t>& bits, size_t from, size_t end, bool value)
{
    for (size_t column = from; column < end; column = (column | (kWordBits - 1)) + 1) {
        uint64_t word = bits[column / kWordBits];
        if (!value) {
            word = ~word;
        }
        word &= ~uint64_t{0} << (column % kWordBits);
        if (word != 0) {
            const size_t found = column / kWordBits * kWordBits + std::countr_zero(word);
            return std::min(found, end);
        }
    }
    return end;
}

// Sets the bits of one row's black pixels; false at a pixel of another
// colour than black or white. Four pixels are compared at once where the
// processor has SSE2 (every x86-64 has), one by one elsewhere and for the
// row's last pixels. The row's bits must be clear on entry.
bool readRow(const QRgb* pixels, size_t count, uint64_t* bits)
{
    size_t x = 0;
#if defined(__SSE2__)
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i white = _mm_set1_epi32(static_cast<int>(kWhite));
    const __m128i zero = _mm_setzero_si128();
    // A word of bits is gathered in a register and stored once.
    for (; count - x >= kWordBits; x += kWordBits) {
        uint64_t word = 0;
        int colourful = 0;
        for (size_t k = 0; k < kWordBits; k += 4) {
            const __m128i colour = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x + k)), colourBits);
            const int black = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(colour, zero)));
            const int blank = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(colour, white)));
            colourful |= (black | blank) ^ 0xF;
            word |= static_cast<uint64_t>(black) << k;
        }
        if (colourful != 0) {
            return false;
        }
        bits[x / kWordBits] = word;
    }
#endif
    for (; x < count; ++x) {
        const QRgb colour = pixels[x] & kColourBits;
        if (colour == kBlack) {
            bits[x / kWordBits] |= uint64_t{1} << (x % kWordBits);
        } else if (colour != kWhite) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool InkMask::Read(const QImage& drawing)
{
    m_columns = drawing.width();
    m_rows = drawing.height();
    m_words = static_cast<size_t>(m_columns) / kWordBits + 1;
    m_bits.assign(m_words * static_cast<size_t>(m_rows), 0);
    m_text.resize(m_words);
    m_rim.resize(m_words);
    m_inked.resize(m_words);
    for (int y = 0; y < m_rows; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        if (!readRow(pixels, static_cast<size_t>(m_columns),
                     m_bits.data() + static_cast<size_t>(y) * m_words)) {
            m_bits.clear();
            m_rows = 0;
            return false;
        }
    }
    return true;
}

void InkMask::AppendRle4Row(int y, bool outline, std::vector<uint8_t>& out) const
{
    if (y < 0 || y + 2 >= m_rows) {
        return;
    }
    const uint64_t* above = row(y);
    const uint64_t* here = row(y + 1);
    const uint64_t* below = row(y + 2);
    uint64_t anyInk = 0;
    for (size_t w = 0; w < m_words; ++w) {
        anyInk |= here[w] | (outline ? above[w] | below[w] : 0);
    }
    if (anyInk == 0) {
        AppendRle4BackgroundRow(m_columns - 2, out);  // most rows of a band's edges
        return;
    }
    for (size_t w = 0; w < m_words; ++w) {
        m_text[w] = here[w];
        m_rim[w] = 0;
    }
    if (outline) {
        // A column is rim when the row above or below is inked one column to
        // its left or right, and it is not text itself.
        for (size_t w = 0; w < m_words; ++w) {
            const uint64_t both = above[w] | below[w];
            const uint64_t before = w > 0 ? above[w - 1] | below[w - 1] : 0;
            const uint64_t after = w + 1 < m_words ? above[w + 1] | below[w + 1] : 0;
            const uint64_t fromLeft = both << 1 | before >> (kWordBits - 1);
            const uint64_t fromRight = both >> 1 | after << (kWordBits - 1);
            m_rim[w] = (fromLeft | fromRight) & ~here[w];
        }
    }
    for (size_t w = 0; w < m_words; ++w) {
        m_inked[w] = m_text[w] | m_rim[w];
    }
    // Columns 0 and m_columns - 1 are the margin.
    const auto end = static_cast<size_t>(m_columns - 1);
    for (size_t column = 1; column < end;) {
        size_t next;
        uint8_t index;
        if (bitAt(m_text, column)) {
            index = kIndexText;
            next = firstWith(m_text, column, end, false);
        } else if (bitAt(m_rim, column)) {
            index = kIndexOutline;
            next = firstWith(m_rim, column, end, false);
        } else {
            index = kIndexBackground;
            next = firstWith(m_inked, column, end, true);
        }
        AppendRle4Run(next - column, index, out);
        column = next;
    }
}
