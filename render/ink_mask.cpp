// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ink_mask.h"

#include <QImage>
#include <algorithm>
#include <iterator>

#include "render/key_rows.h"

namespace {

constexpr size_t kWordBits = KeyRows::kWordBits;
// Format_ARGB32_Premultiplied words: clear is all zero, opaque black has
// only the alpha byte set.
constexpr QRgb kClear = 0x00000000;
constexpr QRgb kInk = 0xFF000000;

// Whether count pixels from pixels on are all clear; most of a layer is.
bool allClear(const QRgb* pixels, size_t count)
{
    QRgb any = 0;
    for (size_t k = 0; k < count; ++k) {
        any |= pixels[k];
    }
    return any == kClear;
}

// Sets the bits of one row's inked pixels; false at a pixel that is neither
// clear nor ink. The row's bits must be clear on entry. A word of bits is
// gathered in a register and stored once, without a branch per pixel.
bool readRow(const QRgb* pixels, size_t count, uint64_t* bits)
{
    QRgb other = 0;
    for (size_t x = 0; x < count; x += kWordBits) {
        const size_t end = std::min(count, x + kWordBits);
        if (allClear(pixels + x, end - x)) {
            continue;
        }
        uint64_t word = 0;
        for (size_t k = x; k < end; ++k) {
            const QRgb pixel = pixels[k];
            word |= uint64_t{pixel == kInk} << (k - x);
            other |= pixel != kInk && pixel != kClear;
        }
        bits[x / kWordBits] = word;
    }
    return other == 0;
}

// Bits 1 to columns - 2 of a drawing row, moved to 0 to columns - 3: from
// drawing columns to the columns inside the margin.
void dropMarginColumn(const uint64_t* from, size_t fromWords, uint64_t* to, size_t toWords)
{
    for (size_t w = 0; w < toWords; ++w) {
        const uint64_t next = w + 1 < fromWords ? from[w + 1] : 0;
        to[w] = from[w] >> 1 | next << (kWordBits - 1);
    }
}

}  // namespace

bool InkMask::Read(const QImage& drawing)
{
    m_columns = drawing.width();
    m_rows = drawing.height();
    m_words = (static_cast<size_t>(m_columns) + kWordBits - 1) / kWordBits;
    m_bits.assign(m_words * static_cast<size_t>(m_rows), 0);
    m_rim.resize(m_words);
    m_inked = QRect();
    for (int y = 0; y < m_rows; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        uint64_t* bits = m_bits.data() + static_cast<size_t>(y) * m_words;
        if (!readRow(pixels, static_cast<size_t>(m_columns), bits)) {
            m_bits.clear();
            m_rows = 0;
            m_inked = drawing.rect();
            return false;
        }
        noteInk(y, bits);
    }
    return true;
}

// Widens m_inked by the words of row y that hold ink.
void InkMask::noteInk(int y, const uint64_t* bits)
{
    const auto first = std::find_if(bits, bits + m_words, [](uint64_t w) { return w != 0; });
    if (first == bits + m_words) {
        return;
    }
    const auto last = std::find_if(std::reverse_iterator(bits + m_words),
                                   std::reverse_iterator(bits), [](uint64_t w) { return w != 0; });
    const auto left = static_cast<int>((first - bits) * kWordBits);
    const auto right = static_cast<int>(std::min<size_t>(
        (static_cast<size_t>(last.base() - bits)) * kWordBits, static_cast<size_t>(m_columns)));
    m_inked |= QRect(left, y, right - left, 1);
}

void InkMask::Derive(bool outline, KeyRows& rows) const
{
    const int count = std::min(rows.Rows(), m_rows - 2);
    for (int y = 0; y < count; ++y) {
        const uint64_t* above = row(y);
        const uint64_t* here = row(y + 1);
        const uint64_t* below = row(y + 2);
        dropMarginColumn(here, m_words, rows.Text(y), rows.Words());
        if (!outline) {
            continue;
        }
        // A column is outline when the row above or below is inked one
        // column to its left or right, and it is not text itself.
        for (size_t w = 0; w < m_words; ++w) {
            const uint64_t both = above[w] | below[w];
            const uint64_t before = w > 0 ? above[w - 1] | below[w - 1] : 0;
            const uint64_t after = w + 1 < m_words ? above[w + 1] | below[w + 1] : 0;
            const uint64_t fromLeft = both << 1 | before >> (kWordBits - 1);
            const uint64_t fromRight = both >> 1 | after << (kWordBits - 1);
            m_rim[w] = (fromLeft | fromRight) & ~here[w];
        }
        dropMarginColumn(m_rim.data(), m_words, rows.Outline(y), rows.Words());
    }
    // The right margin column lands past the width: keep those bits clear.
    const size_t tail = static_cast<size_t>(rows.Width()) % kWordBits;
    if (tail != 0 && rows.Words() > 0) {
        const uint64_t keep = (uint64_t{1} << tail) - 1;
        for (int y = 0; y < count; ++y) {
            rows.Text(y)[rows.Words() - 1] &= keep;
            rows.Outline(y)[rows.Words() - 1] &= keep;
        }
    }
}
