// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/text_rect.h"

class QFontMetrics;
class QPainter;

// Format flags of a text-in-rectangle request, with the classic values: the
// caption's `align` setting (0 left, 1 center, 2 right) is used as the flags
// directly, and callers add kDtNoClip.
inline constexpr uint32_t kDtLeft = 0x000;
inline constexpr uint32_t kDtCenter = 0x001;
inline constexpr uint32_t kDtRight = 0x002;
inline constexpr uint32_t kDtNoClip = 0x100;

// The size of a text measured as one run of characters: cx the advance of all
// of them (line feeds and '&' included, nothing is interpreted), cy the
// font's height (ascent plus descent).
struct TextExtent {
    int cx = 0;
    int cy = 0;
};

TextExtent MeasureText(const QFontMetrics& metrics, std::string_view text);

// One line after prefix processing: each single '&' is dropped and marks the
// character after it for underlining, "&&" stands for one '&', and a '&' with
// nothing after it is dropped too.
struct MnemonicLine {
    struct Underline {
        qsizetype start = 0;   // UTF-16 offset into text
        qsizetype length = 0;  // 1, or 2 for a character outside the BMP
        friend bool operator==(const Underline&, const Underline&) = default;
    };
    QString text;
    std::vector<Underline> underlines;
};

MnemonicLine ProcessMnemonics(const QString& line);

// Draws text (UTF-8) into rect with the painter's font and pen, the way the
// classic DrawText does: lines break at each line feed, each line is placed
// left, centred or right inside rect (right tested first), lines stack down
// from rect's top at the font's height, prefix processing is on. Nothing is
// clipped with kDtNoClip; without it the drawing stays inside rect.
void DrawFormattedText(QPainter& painter, std::string_view text, const TextRect& rect,
                       uint32_t format);

// The same text placed once: lines split, prefixes processed and every line
// measured for rect, then drawn as often as needed, each time moved by whole
// pixels, which puts every glyph where DrawFormattedText with the moved
// rectangle puts it (the outline's four passes and the text share one).
class FormattedText {
public:
    FormattedText(const QFontMetrics& metrics, std::string_view text, const TextRect& rect,
                  uint32_t format);

    // As DrawFormattedText(painter, text, rect moved by dx and dy, format).
    void Draw(QPainter& painter, int dx, int dy) const;

    // A rectangle meant to hold every pixel Draw(painter, 0, 0) paints with a
    // painter that measures as metrics does: each line's bounding rectangle
    // as the font gives it, its advance (a font's own underline runs along
    // it) and the prefix underlines. Empty when nothing is drawn.
    QRect InkBounds(const QFontMetrics& metrics) const;

private:
    struct PlacedLine {
        QString text;
        QPoint baseline;
        int advance = 0;
        std::vector<QRect> underlines;
    };

    TextRect m_rect;
    uint32_t m_format;
    std::vector<PlacedLine> m_lines;
};
