// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_writer.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

#include "platform/error_box.h"
#include "render/bmp_headers.h"
#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/formatted_text.h"
#include "render/ink_mask.h"
#include "render/memory_canvas.h"
#include "render/outlined_text.h"
#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"
#include "render/whole_file.h"
#include "res/string_table.h"

namespace {

// The three headers in front of the encoded bytes, written over the first
// 118 bytes of the file.
void putHeaders(std::span<uint8_t> file, int width, int height)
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

uint32_t captionFormat(const SettingsValues& settings)
{
    return static_cast<uint32_t>(settings.align) | kDtNoClip;
}

void drawCaption(QPainter& painter, const SettingsValues& settings, std::string_view caption,
                 const TextRect& rect, int32_t outline)
{
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = captionFormat(settings),
                      .textColor = kTextColor,
                      .outline = outline,
                      .outlineColor = kOutlineColor});
}

// QImage::fill stores around the cache for an image this large, and the
// mask reads the drawing straight after; plain stores keep it in the cache.
// White in Format_RGB32 is the word 0xFFFFFFFF, every byte 0xFF.
void fillWithBackground(QImage& image)
{
    static_assert(kBackgroundColor == MakeColorref(255, 255, 255));
    const auto rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    for (int y = 0; y < image.height(); ++y) {
        std::memset(image.scanLine(y), 0xFF, rowBytes);
    }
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
    if (!WriteWholeFile(path, std::span(m_file).first(m_fileSize), &reason)) {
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
    }
    const TextRect rect = LayoutCaption(m_width, m_height, m_settings.x, m_settings.y,
                                        m_settings.align, MeasureText(*m_metrics, caption));
    // Band rows outside the picture are never encoded.
    const int firstRow = std::max(rect.top, 0);
    const int lastRow = std::min(rect.bottom, m_height - 1);
    m_masked = false;
    if (firstRow <= lastRow) {
        m_bandFirstRow = firstRow;
        m_masked = drawMask(caption, firstRow, lastRow, rect);
        if (!m_masked) {
            drawBand(caption, firstRow, lastRow, rect);
        }
    }
    writeFile({rect.left, firstRow, rect.right, lastRow});
    return true;
}

// Draws the caption once, in black, for the mask: the band's rows and the
// columns that can hold its pixels, with a margin of one pixel all round.
// False when the mask cannot stand for the five passes (a pixel of another
// colour, or a picture as wide as the largest canvas).
bool SubpictureWriter::drawMask(std::string_view caption, int firstRow, int lastRow,
                                const TextRect& rect)
{
    const FormattedText text(*m_metrics, caption, rect, captionFormat(m_settings));
    const auto [left, right] = inkWindow(text);
    if (left < right && drawMaskColumns(text, firstRow, lastRow, left, right)) {
        return true;
    }
    // Ink reached the window's edge (or nothing fits it): the whole width.
    const bool whole = left <= 0 && right >= m_width;
    return !whole && drawMaskColumns(text, firstRow, lastRow, 0, m_width);
}

// The picture columns left to right (right excluded) that the mask draws:
// the text's bounds as the font measures them, widened by the rim, the
// edge columns that must stay blank and some slack, cut to the picture.
std::pair<int, int> SubpictureWriter::inkWindow(const FormattedText& text) const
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
bool SubpictureWriter::drawMaskColumns(const FormattedText& text, int firstRow, int lastRow,
                                       int left, int right)
{
    const int columns = right - left + 2;
    const int rows = lastRow - firstRow + 3;
    if (!MemoryCanvas::FitsSides(m_width + 2, rows)) {
        return false;
    }
    haveCanvas(m_maskDrawing, m_width + 2, rows);
    QImage window(m_maskDrawing.Image().bits(), columns, rows, m_maskDrawing.Image().bytesPerLine(),
                  QImage::Format_RGB32);
    fillWithBackground(window);
    {
        QPainter painter(&window);
        preparePainter(painter, *m_font);
        painter.setPen(ToQColor(kTextColor));
        text.Draw(painter, 1 - left, 1 - firstRow);
    }
    if (!m_mask.Read(window) || (left > 0 && m_mask.EdgeHasInk(InkMask::Edge::Left, kBlankEdge)) ||
        (right < m_width && m_mask.EdgeHasInk(InkMask::Edge::Right, kBlankEdge))) {
        return false;
    }
    m_maskLeft = left;
    m_maskRight = right;
    return true;
}

// Draws the five passes on the band canvas, whose row 0 is picture row
// m_bandFirstRow.
void SubpictureWriter::drawBand(std::string_view caption, int firstRow, int lastRow,
                                const TextRect& rect)
{
    haveCanvas(m_band, m_width, lastRow - firstRow + 1);
    m_band.Image().fill(ToQColor(kBackgroundColor));
    QPainter painter(&m_band.Image());
    preparePainter(painter, *m_font);
    // Whole-pixel moves: every glyph lands on the same pixels relative to
    // the text as on a whole-picture canvas.
    drawCaption(painter, m_settings, caption, rect.Moved(0, -firstRow), m_settings.drawoutline);
}

// The headers and the rows bottom first; band rows (band.top to
// band.bottom, both in the picture) classified from the mask or the canvas,
// every other row all background, copied from one encoding of such a row.
void SubpictureWriter::writeFile(const TextRect& band)
{
    if (m_blankRow.empty()) {
        AppendRle4BackgroundRow(m_width, m_blankRow);
    }
    const auto bandRows = static_cast<size_t>(std::max(band.bottom - band.top + 1, 0));
    const size_t room = kSubpictureDataOffset +
                        (static_cast<size_t>(m_height) - bandRows) * (m_blankRow.size() + 2) +
                        bandRows * Rle4Cursor::MaxRowBytes(static_cast<size_t>(m_width));
    if (m_file.size() < room) {
        m_file.resize(room);  // only ever grows, so it is not cleared for every picture
    }
    Rle4Cursor out(m_file.data() + kSubpictureDataOffset);
    for (int y = m_height - 1; y >= 0; --y) {
        if (y < band.top || y > band.bottom) {
            out.Copy(m_blankRow);
        } else if (m_masked) {
            m_mask.WriteRle4Row(y - m_bandFirstRow, m_settings.drawoutline != 0, out,
                                static_cast<size_t>(m_maskLeft),
                                static_cast<size_t>(m_width - m_maskRight));
        } else {
            m_rowCodes.clear();
            AppendRle4CanvasRow(m_band.Image().constScanLine(y - m_bandFirstRow), m_width,
                                m_rowCodes);
            out.Copy(m_rowCodes);
        }
        out.RowEnd(y == 0);
    }
    m_fileSize = static_cast<size_t>(out.At() - m_file.data());
    putHeaders(std::span(m_file).first(m_fileSize), m_width, m_height);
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
