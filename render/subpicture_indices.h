// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <span>
#include <vector>

#include "render/color_table.h"
#include "render/text_rect.h"

class MemoryCanvas;

// Palette indices of a subpicture and the key colours drawn for them.
inline constexpr uint8_t kIndexBackground = 0;  // white
inline constexpr uint8_t kIndexOutline = 1;     // red
inline constexpr uint8_t kIndexText = 2;        // black, and any other colour
inline constexpr COLORREF kBackgroundColor = MakeColorref(255, 255, 255);
inline constexpr COLORREF kOutlineColor = MakeColorref(255, 0, 0);
inline constexpr COLORREF kTextColor = MakeColorref(0, 0, 0);

constexpr uint8_t ClassifyColor(COLORREF color)
{
    return color == kBackgroundColor ? kIndexBackground
           : color == kOutlineColor  ? kIndexOutline
                                     : kIndexText;
}

// A subpicture as palette indices, one per pixel, rows top first. Only the
// rows of the caption band hold their own indices; every other row is all
// background, so it takes no memory and is never read from a canvas.
class SubpictureIndices {
public:
    // The band is the rows first to last, both included, cut to the picture;
    // no row is in it when first > last. Band rows start as background.
    SubpictureIndices(int width, int height, int firstBandRow, int lastBandRow);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int FirstBandRow() const { return m_first; }
    int LastBandRow() const { return m_last; }
    bool IsBandRow(int y) const { return y >= m_first && y <= m_last; }

    // The indices of band row y (IsBandRow(y) must hold).
    std::span<uint8_t> BandRow(int y);
    std::span<const uint8_t> BandRow(int y) const;

private:
    int m_width;
    int m_height;
    int m_first;
    int m_last;
    std::vector<uint8_t> m_band;
};

// Sorts the pixels of one canvas row (Format_RGB32, row.size() pixels) into
// their indices.
void ClassifyRow(const uchar* scanLine, std::span<uint8_t> row);

// Appends the RLE4 runs of one canvas row (Format_RGB32, width pixels),
// classified as ClassifyRow does, in one pass without an index row.
void AppendRle4CanvasRow(const uchar* scanLine, int width, std::vector<uint8_t>& out);

// Sorts every pixel of the band rows of canvas into its index: the rows from
// the text rectangle's top to its bottom, both included, so outline pixels one
// row below a two-line caption are kept. One read per band pixel, none else.
SubpictureIndices ClassifyCaptionBand(const MemoryCanvas& canvas, const TextRect& textRect);
