// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/subpicture_reference/five_pass_subpicture.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <fstream>

#include "render/bmp_headers.h"
#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/caption_painting.h"
#include "render/outlined_text.h"

// Makes a reference subpicture in separate steps, each taking the result of the one before.
// DrawSubpictureCanvas paints the caption and answers its rectangle, ClassifyCaptionBand turns the
// rows of that rectangle into indices, and from these come either the bytes of EncodeRle4 for
// WriteSubpictureFile or the image of DiscSubpictureImage. Memory is held for the band rows only,
// so code that walks the whole picture asks IsBandRow first and supplies the background itself.
SubpictureIndices::SubpictureIndices(int width, int height, int firstBandRow, int lastBandRow)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_first(std::max(firstBandRow, 0)),
      m_last(std::min(lastBandRow, m_height - 1))
{
    // An empty band, such as rows 5 to 3, becomes 0 to -1. The row count below is then 0 instead
    // of a negative number cast to a huge size, and IsBandRow holds for no row.
    if (m_first > m_last) {
        m_first = 0;
        m_last = -1;
    }
    const size_t rows = static_cast<size_t>(m_last - m_first + 1);
    m_band.assign(rows * static_cast<size_t>(m_width), kIndexBackground);
}

std::span<uint8_t> SubpictureIndices::BandRow(int y)
{
    // The buffer starts at m_first, not at row 0: with width 720 and a band from row 400, row 402
    // begins at 2 * 720 = 1440. A row above the band would wrap to a huge offset.
    const size_t offset = static_cast<size_t>(y - m_first) * static_cast<size_t>(m_width);
    return std::span<uint8_t>(m_band).subspan(offset, static_cast<size_t>(m_width));
}

std::span<const uint8_t> SubpictureIndices::BandRow(int y) const
{
    const size_t offset = static_cast<size_t>(y - m_first) * static_cast<size_t>(m_width);
    return std::span<const uint8_t>(m_band).subspan(offset, static_cast<size_t>(m_width));
}

TextRect DrawSubpictureCanvas(MemoryCanvas& canvas, const SettingsValues& settings,
                              std::string_view caption)
{
    if (!canvas.IsCreated()) {
        return {};
    }
    canvas.Image().fill(ToQColor(kBackgroundColor));
    QPainter painter(&canvas.Image());
    PrepareCaptionPainter(painter, CaptionFont(settings.font));
    // The text is measured with the painter's own metrics, so the painter must be prepared with
    // the caption font first; otherwise the rectangle would not fit the drawn text.
    const TextRect rect =
        LayoutCaption(canvas.Width(), canvas.Height(), settings.x, settings.y, settings.align,
                      MeasureText(painter.fontMetrics(), caption));
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = CaptionFormat(settings),
                      .textColor = kTextColor,
                      .outline = settings.drawoutline,
                      .outlineColor = kOutlineColor});
    return rect;
}

void ClassifyRow(const uchar* scanLine, std::span<uint8_t> row)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(scanLine);
    for (size_t x = 0; x < row.size(); ++x) {
        const QRgb pixel = pixels[x];
        row[x] = ClassifyColor(MakeColorref(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
}

SubpictureIndices ClassifyCaptionBand(const MemoryCanvas& canvas, const TextRect& textRect)
{
    // The constructor cuts the rectangle to the picture, so the loop takes its limits from indices
    // and not from textRect, and asks for no scan line outside the canvas.
    SubpictureIndices indices(canvas.Width(), canvas.Height(), textRect.top, textRect.bottom);
    for (int y = indices.FirstBandRow(); y <= indices.LastBandRow(); ++y) {
        ClassifyRow(canvas.Image().constScanLine(y), indices.BandRow(y));
    }
    return indices;
}

void AppendRle4Run(size_t length, uint8_t index, std::vector<uint8_t>& out)
{
    // An RLE4 run paints its pixels from the high and the low half of the byte in turn, so both
    // carry the index: 2 becomes 0x22.
    const auto both = static_cast<uint8_t>((index & 0x0F) * 0x11);
    // A length of 600 gives runs of 255, 255 and 90. Length 0 must append nothing, because a count
    // byte of 0 starts an escape code in RLE4.
    for (; length > 0; length -= std::min<size_t>(length, 255)) {
        out.push_back(static_cast<uint8_t>(std::min<size_t>(length, 255)));
        out.push_back(both);
    }
}

void AppendRle4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& out)
{
    size_t start = 0;
    while (start < indices.size()) {
        const uint8_t index = indices[start] & 0x0F;
        size_t end = start + 1;
        // Extends the run to the first differing index, so 0 0 0 2 2 1 is written as 03 00, 02 22,
        // 01 11.
        while (end < indices.size() && (indices[end] & 0x0F) == index) {
            ++end;
        }
        AppendRle4Run(end - start, index, out);
        start = end;
    }
}

void AppendRle4BackgroundRow(int width, std::vector<uint8_t>& out)
{
    AppendRle4Run(static_cast<size_t>(std::max(width, 0)), kIndexBackground, out);
}

std::vector<uint8_t> EncodeRle4(const SubpictureIndices& picture)
{
    std::vector<uint8_t> out;
    for (int y = picture.Height() - 1; y >= 0; --y) {
        if (picture.IsBandRow(y)) {
            AppendRle4Row(picture.BandRow(y), out);
        } else {
            AppendRle4BackgroundRow(picture.Width(), out);
        }
        out.push_back(0x00);
        // Row 0 is written last, so its code ends the bitmap instead of the line. A picture of
        // height 0 gets no code at all.
        out.push_back(y == 0 ? 0x01 : 0x00);
    }
    return out;
}

bool WriteSubpictureFile(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& encoded)
{
    const auto size = static_cast<uint32_t>(encoded.size());
    const auto header = BmpFileHeader(size);
    std::vector<uint8_t> file(header.begin(), header.end());
    const auto info = BmpInfoHeader(width, height, size);
    const auto palette = SubpicturePalette();
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), encoded.begin(), encoded.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    // A stream keeps its failure state, so this one test after close covers opening, writing and
    // the final flush.
    return static_cast<bool>(out);
}

QImage DiscSubpictureImage(const SubpictureIndices& indices, DiscColors colors)
{
    QImage image(indices.Width(), indices.Height(), QImage::Format_Indexed8);
    if (image.isNull()) {
        return image;
    }
    QList<QRgb> palette(3);
    palette[kIndexBackground] = qRgba(0, 0, 0, 0);
    palette[kIndexOutline] = colors.outline;
    palette[kIndexText] = colors.text;
    image.setColorTable(palette);
    image.fill(kIndexBackground);
    for (int y = indices.FirstBandRow(); y <= indices.LastBandRow(); ++y) {
        const auto row = indices.BandRow(y);
        // Copied row by row because QImage pads each scan line to a multiple of four bytes: a row
        // of 5 indices takes 8 there but 5 in the band.
        std::memcpy(image.scanLine(y), row.data(), row.size());
    }
    return image;
}
