// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_band.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>

#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/caption_painting.h"
#include "render/formatted_text.h"
#include "render/key_colors.h"
#include "render/memory_canvas.h"
#include "render/outlined_text.h"

namespace {

// An image of exactly these sides and this format, kept when it has them
// already (its pixels are left as they were); false when it is new.
bool haveImage(QImage& image, int width, int height, QImage::Format format)
{
    if (image.width() == width && image.height() == height && image.format() == format) {
        return true;
    }
    image = QImage();
    if (!MemoryCanvas::FitsSides(width, height) || (image = QImage(width, height, format)).isNull()) {
        throw std::bad_alloc();
    }
    return false;
}

// Clears the pixels of area, cut to the image.
void clearArea(QImage& image, QRect area)
{
    area &= image.rect();
    const auto bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memset(reinterpret_cast<QRgb*>(image.scanLine(y)) + area.left(), 0, bytes);
    }
}

// Sets every byte of the pixels with plain stores: QImage::fill stores
// around the cache for an image this large, and the pixels are read straight
// after.
void fillBytes(QImage& image, uint8_t byte)
{
    std::memset(image.bits(), byte, static_cast<size_t>(image.sizeInBytes()));
}

}  // namespace

CaptionBand::CaptionBand(const SettingsValues& settings, int width, int height)
    : m_settings(settings), m_width(width), m_height(height)
{
}

void CaptionBand::prepareFont()
{
    m_font = CaptionFont(m_settings.font);
    // Measured as a painter on a layer of the same kind measures.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    PrepareCaptionPainter(painter, *m_font);
    m_metrics = painter.fontMetrics();
}

bool CaptionBand::Draw(std::string_view caption)
{
    m_firstRow = 0;
    m_lastRow = -1;
    if (!MemoryCanvas::FitsSides(m_width, m_height)) {
        return false;
    }
    if (!m_font) {
        prepareFont();
    }
    const TextRect rect = LayoutCaption(m_width, m_height, m_settings.x, m_settings.y,
                                        m_settings.align, MeasureText(*m_metrics, caption));
    // Band rows outside the picture are never taken.
    m_firstRow = std::max(rect.top, 0);
    m_lastRow = std::min(rect.bottom, m_height - 1);
    const int rows = std::max(m_lastRow - m_firstRow + 1, 0);
    m_rows.Reset(m_width, rows);
    if (rows == 0) {
        return true;
    }
    const FormattedText text(*m_metrics, caption, rect, CaptionFormat(m_settings));
    // The layer is clear but where the mask found ink in the drawing before.
    if (haveImage(m_layer, m_width + 2, rows + 2, QImage::Format_ARGB32_Premultiplied)) {
        clearArea(m_layer, m_mask.Inked());
    } else {
        fillBytes(m_layer, 0);
    }
    drawLayer(m_layer, text, kTextColor);
    if (m_mask.Read(m_layer)) {
        m_mask.Derive(m_settings.drawoutline != 0, m_rows);
    } else {
        composeColours(text);
    }
    return true;
}

void CaptionBand::WriteRle4Row(int y, Rle4Cursor& out) const
{
    m_rows.WriteRle4Row(y - m_firstRow, out);
}

void CaptionBand::WriteIndexRow(int y, std::span<uint8_t> row) const
{
    m_rows.WriteIndexRow(y - m_firstRow, row);
}

// The caption unmoved, in colour, on the clear layer, whose pixel (1, 1) is
// the picture's (0, FirstRow()).
void CaptionBand::drawLayer(QImage& layer, const FormattedText& text, COLORREF colour) const
{
    QPainter painter(&layer);
    PrepareCaptionPainter(painter, *m_font);
    painter.setPen(ToQColor(colour));
    text.Draw(painter, 1, 1 - m_firstRow);
}

// A glyph in its own colours ignores the pen, and the painter blends it with
// what lies below: the caption is drawn once more in red, and the layers are
// composed on white in the order of the five passes, each moved as its pass
// is, so every pixel is blended as the passes blend it.
void CaptionBand::composeColours(const FormattedText& text)
{
    const bool outline = m_settings.drawoutline != 0;
    if (outline) {
        haveImage(m_outlineLayer, m_layer.width(), m_layer.height(),
                  QImage::Format_ARGB32_Premultiplied);
        fillBytes(m_outlineLayer, 0);
        drawLayer(m_outlineLayer, text, kOutlineColor);
    }
    haveImage(m_composed, m_width, m_rows.Rows(), QImage::Format_RGB32);
    fillBytes(m_composed, 0xFF);  // white: every byte of the word 0xFFFFFFFF
    {
        QPainter painter(&m_composed);
        if (outline) {
            for (const DiagonalMove move : kOutlineMoves) {
                painter.drawImage(QPoint(move.dx - 1, move.dy - 1), m_outlineLayer);
            }
        }
        painter.drawImage(QPoint(-1, -1), m_layer);
    }
    m_rows.Classify(m_composed);
}
