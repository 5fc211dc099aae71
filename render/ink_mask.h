// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

// The caption drawn once, in black on white, as one bit per pixel.
//
// The outline is the text moved one pixel along each of the four diagonals
// and drawn under the text itself, so a pixel is outline when a diagonal
// neighbour is text and it is not text. Since whole-pixel moves put every
// glyph on the same pixels relative to the text, that rule gives the pixels
// of the five drawn passes from one drawing. A glyph drawn in its own colours
// (a colour emoji) ignores the pen and is no mask: a drawing with any pixel
// that is neither white nor black is refused, and the caller draws the five
// passes instead.
//
// The drawing has a margin of one pixel on every side of the rows and
// columns it encodes: the neighbours of the picture's edge pixels, which the
// moved passes bring inside.
class InkMask {
public:
    // Reads a Format_RGB32 drawing; false when a pixel is neither white nor
    // black (the mask is then unusable).
    bool Read(const QImage& drawing);

    // Appends the RLE4 runs of drawing row y + 1, columns 1 to width (the
    // picture row inside the margin), without an end code: text black,
    // outline red when outline is set, the rest background.
    void AppendRle4Row(int y, bool outline, std::vector<uint8_t>& out) const;

private:
    const uint64_t* row(int y) const { return m_bits.data() + static_cast<size_t>(y) * m_words; }

    int m_columns = 0;   // of the drawing, margins included
    int m_rows = 0;      // likewise
    size_t m_words = 0;  // per row, with a spare word for the shifted neighbours
    std::vector<uint64_t> m_bits;
    // One row's classes, as bits, reused from row to row.
    mutable std::vector<uint64_t> m_text, m_rim, m_inked;
};
