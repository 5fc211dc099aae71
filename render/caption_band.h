// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "render/color_table.h"
#include "render/ink_mask.h"
#include "render/key_rows.h"
#include "render/text_rect.h"
#include "settings/settings_values.h"

class FormattedText;
class Rle4Cursor;

// The caption band of the subpictures of one job, all of one size and one
// look, drawn one picture at a time: the rows from the text rectangle's top
// to its bottom, cut to the picture, which are the only rows a subpicture
// takes from its drawing.
//
// The caption is drawn once, in black on a clear layer as wide as the
// picture and as high as the band, with a margin of one pixel all round,
// and combined at the four diagonal moves (in red) and in place (in black):
// what drawing the text five times gives wherever the glyphs come from Qt's
// glyph cache. A drawing in black alone is combined as bits (InkMask); one
// with a glyph in its own colours is drawn once more in red, and the two
// layers are composed by the painter, moved as the passes move. The font
// and the layers are made once and reused.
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
    void WriteRle4Row(int y, Rle4Cursor& out) const;
    // Band row y as one key index per pixel; row holds the picture's width.
    void WriteIndexRow(int y, std::span<uint8_t> row) const;

private:
    void prepareFont();
    void drawLayer(QImage& layer, const FormattedText& text, COLORREF colour) const;
    void composeColours(const FormattedText& text);

    const SettingsValues& m_settings;
    int m_width;
    int m_height;
    std::optional<QFont> m_font;
    std::optional<QFontMetrics> m_metrics;  // as a painter on the layer measures
    int m_firstRow = 0;
    int m_lastRow = -1;
    QImage m_layer;         // the caption in black, with the margin
    QImage m_outlineLayer;  // in red, for a drawing with colour glyphs
    QImage m_composed;      // the band's five passes composed from the layers
    InkMask m_mask;
    KeyRows m_rows;
};
