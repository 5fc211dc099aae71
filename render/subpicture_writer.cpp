// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_writer.h"

#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <new>

#include "platform/error_box.h"
#include "reader/binary_file.h"
#include "render/bmp_headers.h"
#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/memory_canvas.h"
#include "render/outlined_text.h"
#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"
#include "res/string_table.h"

namespace {

// The file is created (or replaced) and filled in one write; a partly
// written regular file is removed, so no truncated bitmap is left for the
// authoring tool. reason, when given, receives the system's error number.
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, int* reason)
{
    BinaryFile file;
    if (file.Create(path) && file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
        return true;
    }
    if (reason != nullptr) {
        *reason = file.LastError();
    }
    const bool created = file.IsOpen();
    file.Close();
    if (created) {
        // Only a regular file can be a truncated bitmap; a device or anything
        // else standing at the path is not ours to delete.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            std::filesystem::remove(path, error);
        }
    }
    return false;
}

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
                 const TextRect& rect)
{
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = static_cast<uint32_t>(settings.align) | kDtNoClip,
                      .textColor = kTextColor,
                      .outline = settings.drawoutline,
                      .outlineColor = kOutlineColor});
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
    if (!writeWholeFile(path, m_file, &reason)) {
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
    if (firstRow <= lastRow) {
        drawBand(caption, firstRow, lastRow, rect);
    }
    m_file.assign(kSubpictureDataOffset, 0);
    appendRows({rect.left, firstRow, rect.right, lastRow});
    putHeaders(m_file, m_width, m_height);
    return true;
}

// Draws the caption on the band canvas, whose row 0 is picture row firstRow.
void SubpictureWriter::drawBand(std::string_view caption, int firstRow, int lastRow,
                                const TextRect& rect)
{
    const int rows = lastRow - firstRow + 1;
    if (m_band.Width() != m_width || m_band.Height() != rows) {
        m_band.Release();
        if (!m_band.Create(m_width, rows)) {
            throw std::bad_alloc();
        }
    }
    m_bandFirstRow = firstRow;
    m_band.Image().fill(ToQColor(kBackgroundColor));
    QPainter painter(&m_band.Image());
    preparePainter(painter, *m_font);
    // Whole-pixel moves: every glyph lands on the same pixels relative to
    // the text as on a whole-picture canvas.
    drawCaption(painter, m_settings, caption, rect.Moved(0, -firstRow));
}

// The rows bottom first; band rows (band.top to band.bottom, both in the
// picture) classified from the canvas, every other row all background.
void SubpictureWriter::appendRows(const TextRect& band)
{
    for (int y = m_height - 1; y >= 0; --y) {
        if (y >= band.top && y <= band.bottom) {
            AppendRle4CanvasRow(m_band.Image().constScanLine(y - m_bandFirstRow), m_width, m_file);
        } else {
            AppendRle4BackgroundRow(m_width, m_file);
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
    drawCaption(painter, settings, caption, rect);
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
    return writeWholeFile(path, file, reason);
}

int WriteSubpicture(const SettingsValues& settings, int width, int height, std::string_view caption,
                    std::string_view fileName)
{
    return SubpictureWriter(settings, width, height).Write(caption, fileName);
}
