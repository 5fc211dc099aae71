// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;
class KeyRows;

// The caption drawn once, in black on a clear layer, as one bit per pixel.
//
// The outline is the text moved one pixel along each of the four diagonals
// and drawn under the text itself, so a pixel is outline when a diagonal
// neighbour is text and it is not text. A glyph blitted from Qt's glyph
// cache lands on the same pixels wherever it is moved by whole pixels, so
// that rule gives the pixels of the five drawn passes from one drawing. (A
// glyph filled as a path, 64 pixels and more, may move an edge pixel; the
// difference stays on the ink's edge.) A glyph drawn in its own colours (a
// colour emoji) ignores the pen and is no mask: a drawing with any pixel
// that is neither clear nor opaque black is refused.
//
// The drawing has a margin of one pixel on every side of the rows and
// columns it stands for: the neighbours of the edge pixels, which the moved
// passes bring inside.
class InkMask {
public:
    // Reads a Format_ARGB32_Premultiplied drawing; false when a pixel is
    // neither clear nor opaque black (the mask is then unusable).
    bool Read(const QImage& drawing);

    // The pixels of the drawing read last that may not be clear, in whole
    // words of 64 columns: the ink's rows and words, or the whole drawing
    // when it was refused. Only they need clearing for the next drawing.
    QRect Inked() const { return m_inked; }

    // The key rows of the drawing inside its margin: text where it is
    // inked, outline (when outline is set) where a diagonal neighbour is and
    // it is not. rows must have the drawing's size less the margins.
    void Derive(bool outline, KeyRows& rows) const;

private:
    const uint64_t* row(int y) const { return m_bits.data() + static_cast<size_t>(y) * m_words; }
    void noteInk(int y, const uint64_t* bits);

    int m_columns = 0;   // of the drawing, margins included
    int m_rows = 0;      // likewise
    size_t m_words = 0;  // per row
    std::vector<uint64_t> m_bits;
    QRect m_inked;
    mutable std::vector<uint64_t> m_rim;  // one row's outline, in drawing columns
};
