// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_band.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>

#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/caption_painting.h"
#include "render/formatted_text.h"
#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"

namespace {

// Fills rows firstRow to lastRow white. QImage::fill stores around the
// cache for an image this large, and the mask reads the drawing straight
// after; plain stores keep it in the cache.
// White in Format_RGB32 is the word 0xFFFFFFFF, every byte 0xFF.
void fillWithBackground(QImage& image, int firstRow, int lastRow)
{
    static_assert(kBackgroundColor == MakeColorref(255, 255, 255));
    const auto rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    for (int y = firstRow; y <= lastRow; ++y) {
        std::memset(image.scanLine(y), 0xFF, rowBytes);
    }
}

// Whether Qt's raster engine blits the font's glyphs from its glyph cache:
// it fills glyphs of 64 pixels and more as paths instead (fewer when
// QT_MAX_CACHED_GLYPH_SIZE, which it reads, says so).
bool glyphsFromCache(const QFont& font)
{
    int largest = 64;
    if (const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE"); set > 0) {
        largest = std::min(largest, set);
    }
    return QFontInfo(font).pixelSize() < largest;
}

// A canvas of exactly these sides, kept when it has them already.
void haveCanvas(MemoryCanvas& canvas, int width, int height)
{
    if (canvas.Width() != width || canvas.Height() != height) {
        canvas.Release();
        if (!canvas.Create(width, height)) {
            throw std::bad_alloc();
        }
    }
}

}  // namespace

CaptionBand::CaptionBand(const SettingsValues& settings, int width, int height)
    : m_settings(settings), m_width(width), m_height(height)
{
}

bool CaptionBand::Draw(std::string_view caption)
{
    m_firstRow = 0;
    m_lastRow = -1;
    if (!MemoryCanvas::FitsSides(m_width, m_height)) {
        return false;
    }
    if (!m_font) {
        m_font = CaptionFont(m_settings.font);
        // Measured as a painter on a canvas of the same kind measures.
        MemoryCanvas probe;
        probe.Create(1, 1);
        QPainter painter(&probe.Image());
        PrepareCaptionPainter(painter, *m_font);
        m_metrics = painter.fontMetrics();
        m_glyphsFromCache = glyphsFromCache(*m_font);
    }
    const TextRect rect = LayoutCaption(m_width, m_height, m_settings.x, m_settings.y,
                                        m_settings.align, MeasureText(*m_metrics, caption));
    // Band rows outside the picture are never taken.
    m_firstRow = std::max(rect.top, 0);
    m_lastRow = std::min(rect.bottom, m_height - 1);
    m_masked = false;
    if (m_firstRow <= m_lastRow) {
        m_masked = mayDrawOnce(rect) && drawMask(caption, rect);
        if (!m_masked) {
            drawFivePasses(caption, rect);
        }
    }
    return true;
}

void CaptionBand::WriteRle4Row(int y, Rle4Cursor& out)
{
    if (m_masked) {
        m_mask.WriteRle4Row(y - m_firstRow, m_settings.drawoutline != 0, out,
                            static_cast<size_t>(m_maskLeft),
                            static_cast<size_t>(m_width - m_maskRight));
        return;
    }
    m_rowCodes.clear();
    AppendRle4CanvasRow(m_fivePasses.Image().constScanLine(y), m_width, m_rowCodes);
    out.Copy(m_rowCodes);
}

void CaptionBand::WriteIndexRow(int y, std::span<uint8_t> row) const
{
    if (m_masked) {
        std::fill(row.begin(), row.end(), kIndexBackground);
        m_mask.WriteIndexRow(y - m_firstRow, m_settings.drawoutline != 0,
                             row.subspan(static_cast<size_t>(m_maskLeft),
                                         static_cast<size_t>(m_maskRight - m_maskLeft)));
        return;
    }
    ClassifyRow(m_fivePasses.Image().constScanLine(y), row);
}

// Draws the caption once, in black, for the mask: the band's rows and the
// columns that can hold its pixels, with a margin of one pixel all round.
// False when the mask cannot stand for the five passes (a pixel of another
// colour, or a picture as wide as the largest canvas).
bool CaptionBand::drawMask(std::string_view caption, const TextRect& rect)
{
    const FormattedText text(*m_metrics, caption, rect, CaptionFormat(m_settings));
    const auto [left, right] = inkWindow(text);
    if (left < right && drawMaskColumns(text, left, right)) {
        return true;
    }
    // Ink reached the window's edge (or nothing fits it): the whole width.
    const bool whole = left <= 0 && right >= m_width;
    return !whole && drawMaskColumns(text, 0, m_width);
}

// The picture columns left to right (right excluded) that the mask draws:
// the text's bounds as the font measures them, widened by the rim, the
// edge columns that must stay blank and some slack, cut to the picture.
std::pair<int, int> CaptionBand::inkWindow(const FormattedText& text) const
{
    const QRect bounds = text.InkBounds(*m_metrics);
    if (bounds.isEmpty()) {
        return {0, 0};
    }
    const int widen = 1 + kBlankEdge + 4 + m_metrics->height() / 4;
    const auto cut = [this](int64_t column) {
        return static_cast<int>(std::clamp<int64_t>(column, 0, m_width));
    };
    return {cut(int64_t{bounds.left()} - widen), cut(int64_t{bounds.right()} + 1 + widen)};
}

// Draws picture columns left to right (right excluded) of the band on a
// view of the kept canvas and reads the mask from it. False when a pixel
// has another colour, or when ink reaches an edge of the window that is
// not the picture's.
bool CaptionBand::drawMaskColumns(const FormattedText& text, int left, int right)
{
    const int columns = right - left + 2;
    const int rows = m_lastRow - m_firstRow + 3;
    if (!MemoryCanvas::FitsSides(m_width + 2, rows)) {
        return false;
    }
    haveCanvas(m_maskDrawing, m_width + 2, rows);
    QImage window(m_maskDrawing.Image().bits(), columns, rows, m_maskDrawing.Image().bytesPerLine(),
                  QImage::Format_RGB32);
    fillWithBackground(window, 0, rows - 1);
    {
        QPainter painter(&window);
        PrepareCaptionPainter(painter, *m_font);
        painter.setPen(ToQColor(kTextColor));
        text.Draw(painter, 1 - left, 1 - m_firstRow);
    }
    if (!m_mask.Read(window) || (left > 0 && m_mask.EdgeHasInk(InkMask::Edge::Left, kBlankEdge)) ||
        (right < m_width && m_mask.EdgeHasInk(InkMask::Edge::Right, kBlankEdge))) {
        return false;
    }
    m_maskLeft = left;
    m_maskRight = right;
    return true;
}

// Whether the one drawing of the mask gives the very pixels of the five
// passes. Moving a drawing by whole pixels moves its pixels alike only for
// glyphs blitted from the glyph cache: glyphs of 64 pixels and more are filled
// as paths, whose edge pixels can change with the position (one pixel in a few
// hundred pictures). A glyph in its own colours cut by the picture's top or
// bottom is sampled after the cut, which the mask drawing makes elsewhere, and
// its coloured part may lie outside the mask where it would be refused.
bool CaptionBand::mayDrawOnce(const TextRect& rect) const
{
    return m_glyphsFromCache && rect.top >= 0 && rect.bottom < m_height;
}

// Draws the five passes as the whole-picture stage does, at the picture's own
// coordinates (only the band rows are cleared and read), so every glyph lands
// on exactly its pixels there.
void CaptionBand::drawFivePasses(std::string_view caption, const TextRect& rect)
{
    haveCanvas(m_fivePasses, m_width, m_height);
    QImage& image = m_fivePasses.Image();
    fillWithBackground(image, m_firstRow, m_lastRow);
    QPainter painter(&image);
    PrepareCaptionPainter(painter, *m_font);
    DrawCaption(painter, m_settings, caption, rect, m_settings.drawoutline);
}
