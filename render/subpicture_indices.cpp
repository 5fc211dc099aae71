// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_indices.h"

#include <QImage>
#include <algorithm>

#include "render/memory_canvas.h"
#include "render/rle4_encoder.h"

SubpictureIndices::SubpictureIndices(int width, int height, int firstBandRow, int lastBandRow)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_first(std::max(firstBandRow, 0)),
      m_last(std::min(lastBandRow, m_height - 1))
{
    if (m_first > m_last) {
        m_first = 0;
        m_last = -1;
    }
    const size_t rows = static_cast<size_t>(m_last - m_first + 1);
    m_band.assign(rows * static_cast<size_t>(m_width), kIndexBackground);
}

std::span<uint8_t> SubpictureIndices::BandRow(int y)
{
    const size_t offset = static_cast<size_t>(y - m_first) * static_cast<size_t>(m_width);
    return std::span<uint8_t>(m_band).subspan(offset, static_cast<size_t>(m_width));
}

std::span<const uint8_t> SubpictureIndices::BandRow(int y) const
{
    const size_t offset = static_cast<size_t>(y - m_first) * static_cast<size_t>(m_width);
    return std::span<const uint8_t>(m_band).subspan(offset, static_cast<size_t>(m_width));
}

namespace {

// Format_RGB32 pixels are 0xFFRRGGBB words.
uint8_t classifyPixel(QRgb pixel)
{
    return ClassifyColor(MakeColorref(qRed(pixel), qGreen(pixel), qBlue(pixel)));
}

// The first pixel from `from` on that is not exactly `colour`. Blocks of
// eight are compared at once: most band pixels lie in long runs of white.
size_t endOfColour(const QRgb* pixels, size_t from, size_t count, QRgb colour)
{
    constexpr size_t kBlock = 8;
    while (count - from >= kBlock) {
        QRgb differs = 0;
        for (size_t k = 0; k < kBlock; ++k) {
            differs |= pixels[from + k] ^ colour;
        }
        if (differs != 0) {
            break;
        }
        from += kBlock;
    }
    while (from < count && pixels[from] == colour) {
        ++from;
    }
    return from;
}

}  // namespace

void AppendRle4CanvasRow(const uchar* scanLine, int width, std::vector<uint8_t>& out)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(scanLine);
    const auto count = static_cast<size_t>(std::max(width, 0));
    for (size_t start = 0; start < count;) {
        const QRgb first = pixels[start];
        const uint8_t index = classifyPixel(first);
        // A pixel of another colour that sorts into the same index (every
        // colour but white and red is text) carries the run on.
        size_t end = endOfColour(pixels, start + 1, count, first);
        while (end < count && classifyPixel(pixels[end]) == index) {
            end = endOfColour(pixels, end + 1, count, pixels[end]);
        }
        AppendRle4Run(end - start, index, out);
        start = end;
    }
}

void ClassifyRow(const uchar* scanLine, std::span<uint8_t> row)
{
    // Format_RGB32 rows are 0xFFRRGGBB words; reading the row directly is
    // one read per pixel without a bounds check per call.
    const auto* pixels = reinterpret_cast<const QRgb*>(scanLine);
    for (size_t x = 0; x < row.size(); ++x) {
        row[x] = classifyPixel(pixels[x]);
    }
}

SubpictureIndices ClassifyCaptionBand(const MemoryCanvas& canvas, const TextRect& textRect)
{
    SubpictureIndices indices(canvas.Width(), canvas.Height(), textRect.top, textRect.bottom);
    for (int y = indices.FirstBandRow(); y <= indices.LastBandRow(); ++y) {
        ClassifyRow(canvas.Image().constScanLine(y), indices.BandRow(y));
    }
    return indices;
}
