// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "render/ink_mask.h"
#include "render/memory_canvas.h"
#include "render/text_rect.h"
#include "settings/settings_values.h"

class FormattedText;
class Rle4Cursor;

// The caption band of the subpictures of one job, all of one size and one
// look, drawn one picture at a time: the rows from the text rectangle's top
// to its bottom, cut to the picture, which are the only rows a subpicture
// takes from its drawing. Only the columns the text's bounds can reach are
// drawn, and the text only once: its outline is derived from it (InkMask).
// Ink at the edge of those columns draws the whole width. A glyph that brings
// its own colours, glyphs large enough to be filled as paths, and a caption
// cut by the picture's top or bottom draw the five passes, at the picture's
// own coordinates. The font and the canvases
// are made once and reused, cleared for every picture. Every row reads as
// the same row of the whole-picture drawing (DrawSubpictureCanvas).
class CaptionBand {
public:
    // settings must outlive the band; its font is read at the first Draw, the
    // rest of its look at every Draw.
    CaptionBand(const SettingsValues& settings, int width, int height);
    CaptionBand(const CaptionBand&) = delete;
    CaptionBand& operator=(const CaptionBand&) = delete;

    // Draws caption; false when the picture has a size no canvas takes.
    // Running out of memory throws std::bad_alloc.
    bool Draw(std::string_view caption);

    // The band rows of the picture drawn last; none when first > last.
    int FirstRow() const { return m_firstRow; }
    int LastRow() const { return m_lastRow; }

    // Band row y as RLE4 runs, without an end code; the cursor needs room
    // for Rle4Cursor::MaxRowBytes of the picture's width.
    void WriteRle4Row(int y, Rle4Cursor& out);
    // Band row y as one key index per pixel; row holds the picture's width.
    void WriteIndexRow(int y, std::span<uint8_t> row) const;

private:
    bool drawMask(std::string_view caption, const TextRect& rect);
    std::pair<int, int> inkWindow(const FormattedText& text) const;
    bool drawMaskColumns(const FormattedText& text, int left, int right);
    bool mayDrawOnce(const TextRect& rect) const;
    void drawFivePasses(std::string_view caption, const TextRect& rect);

    // How many columns at each edge of the mask's window must hold no ink
    // (where the window is not cut by the picture's edge): then the edge
    // pixels are background, and the background outside the window joins
    // their runs as it would on the whole width.
    static constexpr int kBlankEdge = 3;

    const SettingsValues& m_settings;
    int m_width;
    int m_height;
    std::optional<QFont> m_font;
    std::optional<QFontMetrics> m_metrics;  // as a painter on the canvas measures
    bool m_glyphsFromCache = false;         // the font's glyphs are blitted, not filled as paths
    int m_firstRow = 0;
    int m_lastRow = -1;
    MemoryCanvas m_maskDrawing;       // the caption once, with a margin all round
    InkMask m_mask;                   // read from a window of it
    bool m_masked = false;            // whether the mask holds this picture's band
    int m_maskLeft = 0;               // the picture columns of the mask's window,
    int m_maskRight = 0;              // right excluded
    MemoryCanvas m_fivePasses;        // the whole picture, when the mask cannot serve
    std::vector<uint8_t> m_rowCodes;  // one row of the five passes, encoded
};
