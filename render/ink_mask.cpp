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

// Text and rim never share a column, so the index is the two bits read as a
// number.
static_assert(kIndexText == 2 && kIndexOutline == 1 && kIndexBackground == 0);

uint8_t indexAt(const std::vector<uint64_t>& text, const std::vector<uint64_t>& rim, size_t column)
{
    const size_t word = column / kWordBits;
    const size_t bit = column % kWordBits;
    return static_cast<uint8_t>((text[word] >> bit & 1) * 2 + (rim[word] >> bit & 1));
}

#if defined(__SSE2__)
// One bit for each of 16 pixels, set where the pixel has the colour.
int sixteenBits(const __m128i (&pixels)[4], __m128i colour)
{
    const __m128i low =
        _mm_packs_epi32(_mm_cmpeq_epi32(pixels[0], colour), _mm_cmpeq_epi32(pixels[1], colour));
    const __m128i high =
        _mm_packs_epi32(_mm_cmpeq_epi32(pixels[2], colour), _mm_cmpeq_epi32(pixels[3], colour));
    return _mm_movemask_epi8(_mm_packs_epi16(low, high));
}
#endif

// Sets the bits of one row's black pixels; false at a pixel of another
// colour than black or white. Sixteen pixels are compared at once where the
// processor has SSE2 (every x86-64 has), one by one elsewhere and for the
// row's last pixels. The row's bits must be clear on entry.
bool readRow(const QRgb* pixels, size_t count, uint64_t* bits)
{
    size_t x = 0;
#if defined(__SSE2__)
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i white = _mm_set1_epi32(static_cast<int>(kWhite));
    const __m128i black = _mm_setzero_si128();
    // A word of bits is gathered in a register and stored once.
    for (; count - x >= kWordBits; x += kWordBits) {
        uint64_t word = 0;
        int other = 0;
        for (size_t k = 0; k < kWordBits; k += 16) {
            __m128i sixteen[4];
            for (size_t q = 0; q < 4; ++q) {
                sixteen[q] = _mm_and_si128(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x + k + 4 * q)),
                    colourBits);
            }
            const int inked = sixteenBits(sixteen, black);
            other |= (inked | sixteenBits(sixteen, white)) ^ 0xFFFF;
            word |= uint64_t{static_cast<uint16_t>(inked)} << k;
        }
        if (other != 0) {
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
    m_changes.resize(m_words);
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

bool InkMask::EdgeHasInk(Edge edge, int count) const
{
    const int first = edge == Edge::Left ? 0 : std::max(m_columns - count, 0);
    const int last = std::min(first + count, m_columns);
    for (int y = 0; y < m_rows; ++y) {
        const uint64_t* bits = row(y);
        for (int x = first; x < last; ++x) {
            if ((bits[static_cast<size_t>(x) / kWordBits] >> (x % kWordBits) & 1) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Fills m_text, m_rim and m_changes for drawing row y + 1.
void InkMask::classifyRow(int y, bool outline) const
{
    const uint64_t* above = row(y);
    const uint64_t* here = row(y + 1);
    const uint64_t* below = row(y + 2);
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
    // A run begins at each column whose index differs from the one before.
    for (size_t w = 0; w < m_words; ++w) {
        const uint64_t textBefore = w > 0 ? m_text[w - 1] >> (kWordBits - 1) : 0;
        const uint64_t rimBefore = w > 0 ? m_rim[w - 1] >> (kWordBits - 1) : 0;
        m_changes[w] =
            (m_text[w] ^ (m_text[w] << 1 | textBefore)) | (m_rim[w] ^ (m_rim[w] << 1 | rimBefore));
    }
}

void InkMask::WriteRle4Row(int y, bool outline, Rle4Cursor& out, size_t blankBefore,
                           size_t blankAfter) const
{
    if (y < 0 || y + 2 >= m_rows) {
        return;
    }
    // Columns 0 and end are the margin; the row is columns 1 to end - 1.
    const auto end = static_cast<size_t>(m_columns - 1);
    const size_t width = blankBefore + (end - 1) + blankAfter;
    uint64_t anyInk = 0;
    for (size_t w = 0; w < m_words; ++w) {
        anyInk |= row(y + 1)[w] | (outline ? row(y)[w] | row(y + 2)[w] : 0);
    }
    if (anyInk == 0) {
        out.Run(width, kIndexBackground);  // most rows at a band's edges
        return;
    }
    classifyRow(y, outline);
    // Column 1 begins the first run, and end closes the last; a run is
    // placed in the row by the column it begins at.
    const size_t lastWord = end / kWordBits;
    size_t runColumn = 1;
    size_t runStart = 0;
    for (size_t w = 0; w <= lastWord; ++w) {
        uint64_t changes = m_changes[w];
        if (w == 0) {
            changes &= ~uint64_t{3};
        }
        if (w == lastWord) {
            changes &= (uint64_t{1} << (end % kWordBits)) - 1;
        }
        for (; changes != 0; changes &= changes - 1) {
            const size_t column = w * kWordBits + static_cast<size_t>(std::countr_zero(changes));
            const size_t at = blankBefore + column - 1;
            out.Run(at - runStart, indexAt(m_text, m_rim, runColumn));
            runColumn = column;
            runStart = at;
        }
    }
    out.Run(width - runStart, indexAt(m_text, m_rim, runColumn));
}

void InkMask::WriteIndexRow(int y, bool outline, std::span<uint8_t> row) const
{
    if (y < 0 || y + 2 >= m_rows) {
        return;
    }
    classifyRow(y, outline);
    const size_t columns = std::min(row.size(), static_cast<size_t>(std::max(m_columns - 2, 0)));
    for (size_t x = 0; x < columns; ++x) {
        row[x] = indexAt(m_text, m_rim, x + 1);
    }
}

void InkMask::AppendRle4Row(int y, bool outline, std::vector<uint8_t>& out, size_t blankBefore,
                            size_t blankAfter) const
{
    const size_t used = out.size();
    const size_t width = blankBefore + static_cast<size_t>(std::max(m_columns - 2, 0)) + blankAfter;
    out.resize(used + Rle4Cursor::MaxRowBytes(width));
    Rle4Cursor cursor(out.data() + used);
    WriteRle4Row(y, outline, cursor, blankBefore, blankAfter);
    out.resize(static_cast<size_t>(cursor.At() - out.data()));
}
