// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_writer.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <new>

#include "platform/error_box.h"
#include "render/bmp_headers.h"
#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/ink_mask.h"
#include "render/memory_canvas.h"
#include "render/outlined_text.h"
#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"
#include "render/whole_file.h"
#include "res/string_table.h"

namespace {

// The three headers in front of n encoded bytes, written over the first 118
// bytes of the file buffer.
void putHeaders(std::vector<uint8_t>& file, int width, int height)
{
    const auto size = static_cast<uint32_t>(file.size() - kSubpictureDataOffset);
    const auto fileHeader = BmpFileHeader(size);
    const auto infoHeader = BmpInfoHeader(width, height, size);
    const auto palette = SubpicturePalette();
    auto at = std::copy(fileHeader.begin(), fileHeader.end(), file.begin());
    at = std::copy(infoHeader.begin(), infoHeader.end(), at);
    std::copy(palette.begin(), palette.end(), at);
}

void preparePainter(QPainter& painter, const QFont& font)
{
    // A painter starts with text antialiasing on. The font's NoAntialias
    // wins for glyphs already; with the hints off, large glyphs that are
    // filled as paths stay aliased too, so only the three key colours appear.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
}

void drawCaption(QPainter& painter, const SettingsValues& settings, std::string_view caption,
                 const TextRect& rect, int32_t outline)
{
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = static_cast<uint32_t>(settings.align) | kDtNoClip,
                      .textColor = kTextColor,
                      .outline = outline,
                      .outlineColor = kOutlineColor});
}

// QImage::fill stores around the cache for an image this large, and the
// mask reads the drawing straight after; plain stores keep it in the cache.
void fillWithBackground(QImage& image)
{
    const QRgb white = ToQColor(kBackgroundColor).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row, row + image.width(), white);
    }
}

// Qt's raster engine fills glyphs of this em height and more as paths
// instead of blitting them from its glyph cache.
constexpr int kLargestCachedGlyph = 64;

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

SubpictureWriter::SubpictureWriter(const SettingsValues& settings, int width, int height)
    : m_settings(settings), m_width(width), m_height(height)
{
}

int SubpictureWriter::Write(std::string_view caption, std::string_view fileName)
{
    bool encoded = false;
    try {
        encoded = encode(caption);
    } catch (const std::bad_alloc&) {
        encoded = false;
    }
    if (!encoded) {
        ShowErrorBox(kStringNoMemory);
        return 0;
    }
    const std::string path = SubpicturePath(m_settings.targetdir, fileName);
    int reason = 0;
    if (!WriteWholeFile(path, m_file, &reason)) {
        ShowErrorBox(kStringSubpictureWrite, path, reason);
        return 0;
    }
    return 1;
}

// Fills m_file with the whole bitmap; false when the picture has a size no
// canvas takes.
bool SubpictureWriter::encode(std::string_view caption)
{
    if (!MemoryCanvas::FitsSides(m_width, m_height)) {
        return false;
    }
    if (!m_font) {
        m_font = CaptionFont(m_settings.font);
        // Measured as a painter on a canvas of the same kind measures.
        MemoryCanvas probe;
        probe.Create(1, 1);
        QPainter painter(&probe.Image());
        preparePainter(painter, *m_font);
        m_metrics = painter.fontMetrics();
        m_glyphsFromCache = QFontInfo(*m_font).pixelSize() < kLargestCachedGlyph;
    }
    const TextRect rect = LayoutCaption(m_width, m_height, m_settings.x, m_settings.y,
                                        m_settings.align, MeasureText(*m_metrics, caption));
    // Band rows outside the picture are never encoded.
    const int firstRow = std::max(rect.top, 0);
    const int lastRow = std::min(rect.bottom, m_height - 1);
    m_masked = false;
    if (firstRow <= lastRow) {
        m_bandFirstRow = firstRow;
        m_masked = mayDrawOnce(rect) && drawMask(caption, firstRow, lastRow, rect);
        if (!m_masked) {
            drawFivePasses(caption, firstRow, lastRow, rect);
        }
    }
    m_file.assign(kSubpictureDataOffset, 0);
    appendRows({rect.left, firstRow, rect.right, lastRow});
    putHeaders(m_file, m_width, m_height);
    return true;
}

// Draws the caption once, in black, on the mask drawing: the band's rows and
// the picture's columns with a margin of one pixel all round. False when the
// mask cannot stand for the five passes (a pixel of another colour, or a
// picture as wide as the largest canvas).
bool SubpictureWriter::drawMask(std::string_view caption, int firstRow, int lastRow,
                                const TextRect& rect)
{
    const int columns = m_width + 2;
    const int rows = lastRow - firstRow + 3;
    if (!MemoryCanvas::FitsSides(columns, rows)) {
        return false;
    }
    haveCanvas(m_maskDrawing, columns, rows);
    fillWithBackground(m_maskDrawing.Image());
    {
        QPainter painter(&m_maskDrawing.Image());
        preparePainter(painter, *m_font);
        drawCaption(painter, m_settings, caption, rect.Moved(1, 1 - firstRow), 0);
    }
    return m_mask.Read(m_maskDrawing.Image());
}

// Whether the one drawing of the mask gives the very pixels of the five
// passes. Moving a drawing by whole pixels moves its pixels alike only for
// glyphs blitted from the glyph cache: glyphs of 64 pixels and more are filled
// as paths, whose edge pixels can change with the position (one pixel in a few
// hundred pictures). A glyph in its own colours cut by the picture's top or
// bottom is sampled after the cut, which the mask drawing makes elsewhere, and
// its coloured part may lie outside the mask where it would be refused.
bool SubpictureWriter::mayDrawOnce(const TextRect& rect) const
{
    return m_glyphsFromCache && rect.top >= 0 && rect.bottom < m_height;
}

// Draws the five passes as the whole-picture stage does, at the picture's own
// coordinates (only the band rows are cleared and read), so every glyph lands
// on exactly its pixels there.
void SubpictureWriter::drawFivePasses(std::string_view caption, int firstRow, int lastRow,
                                      const TextRect& rect)
{
    haveCanvas(m_band, m_width, m_height);
    QImage& image = m_band.Image();
    const QRgb white = ToQColor(kBackgroundColor).rgb();
    for (int y = firstRow; y <= lastRow; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row, row + m_width, white);
    }
    QPainter painter(&image);
    preparePainter(painter, *m_font);
    drawCaption(painter, m_settings, caption, rect, m_settings.drawoutline);
}

// The rows bottom first; band rows (band.top to band.bottom, both in the
// picture) classified from the mask or the canvas, every other row all
// background, copied from one encoding of such a row.
void SubpictureWriter::appendRows(const TextRect& band)
{
    if (m_blankRow.empty()) {
        AppendRle4BackgroundRow(m_width, m_blankRow);
    }
    for (int y = m_height - 1; y >= 0; --y) {
        if (y < band.top || y > band.bottom) {
            m_file.insert(m_file.end(), m_blankRow.begin(), m_blankRow.end());
        } else if (m_masked) {
            m_mask.AppendRle4Row(y - m_bandFirstRow, m_settings.drawoutline != 0, m_file);
        } else {
            AppendRle4CanvasRow(m_band.Image().constScanLine(y), m_width, m_file);
        }
        AppendRle4RowEnd(y == 0, m_file);
    }
}

TextRect DrawSubpictureCanvas(MemoryCanvas& canvas, const SettingsValues& settings,
                              std::string_view caption)
{
    if (!canvas.IsCreated()) {
        return {};
    }
    canvas.Image().fill(ToQColor(kBackgroundColor));
    QPainter painter(&canvas.Image());
    preparePainter(painter, CaptionFont(settings.font));
    const TextRect rect =
        LayoutCaption(canvas.Width(), canvas.Height(), settings.x, settings.y, settings.align,
                      MeasureText(painter.fontMetrics(), caption));
    drawCaption(painter, settings, caption, rect, settings.drawoutline);
    return rect;
}

std::string SubpicturePath(std::string_view targetdir, std::string_view fileName)
{
    std::string path(targetdir);
    path += '/';
    path += fileName;
    return path;
}

bool WriteSubpictureFile(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& encoded, int* reason)
{
    std::vector<uint8_t> file(kSubpictureDataOffset, 0);
    file.insert(file.end(), encoded.begin(), encoded.end());
    putHeaders(file, width, height);
    return WriteWholeFile(path, file, reason);
}

int WriteSubpicture(const SettingsValues& settings, int width, int height, std::string_view caption,
                    std::string_view fileName)
{
    return SubpictureWriter(settings, width, height).Write(caption, fileName);
}
