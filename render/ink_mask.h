// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QImage;
class Rle4Cursor;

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
// columns it encodes: the neighbours of the edge pixels, which the moved
// passes bring inside.
class InkMask {
public:
    // Reads a Format_RGB32 drawing; false when a pixel is neither white nor
    // black (the mask is then unusable).
    bool Read(const QImage& drawing);

    // Writes the RLE4 runs of drawing row y + 1, columns 1 to the last but
    // one (the row inside the margin), without an end code: text black,
    // outline red when outline is set, the rest background. blankBefore and
    // blankAfter background pixels stand on either side of it; the row's
    // first (last) pixel must then be background, which EdgeHasInk tells.
    // The cursor needs room for Rle4Cursor::MaxRowBytes of the whole width.
    void WriteRle4Row(int y, bool outline, Rle4Cursor& out, size_t blankBefore = 0,
                      size_t blankAfter = 0) const;
    // The same appended to out.
    void AppendRle4Row(int y, bool outline, std::vector<uint8_t>& out, size_t blankBefore = 0,
                       size_t blankAfter = 0) const;

    // The same row as one key index per pixel; row holds its columns.
    void WriteIndexRow(int y, bool outline, std::span<uint8_t> row) const;

    // Whether any of the count columns at the drawing's left (right) edge
    // holds ink, in any row.
    enum class Edge { Left, Right };
    bool EdgeHasInk(Edge edge, int count) const;

private:
    const uint64_t* row(int y) const { return m_bits.data() + static_cast<size_t>(y) * m_words; }
    void classifyRow(int y, bool outline) const;

    int m_columns = 0;   // of the drawing, margins included
    int m_rows = 0;      // likewise
    size_t m_words = 0;  // per row, with a spare word for the shifted neighbours
    std::vector<uint64_t> m_bits;
    // One row's classes, as bits, reused from row to row.
    mutable std::vector<uint64_t> m_text, m_rim, m_changes;
};
