#include "render/subpicture_indices.h"

#include <QImage>
#include <algorithm>

#include "render/memory_canvas.h"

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

void ClassifyRow(const uchar* scanLine, std::span<uint8_t> row)
{
    // Format_RGB32 rows are 0xFFRRGGBB words; reading the row directly is
    // one read per pixel without a bounds check per call.
    const auto* pixels = reinterpret_cast<const QRgb*>(scanLine);
    for (size_t x = 0; x < row.size(); ++x) {
        const QRgb pixel = pixels[x];
        row[x] = ClassifyColor(MakeColorref(qRed(pixel), qGreen(pixel), qBlue(pixel)));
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
