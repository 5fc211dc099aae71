// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/memory_canvas.h"

#include "reader/dv_frame_format.h"

// A subpicture is as large as the clip's frame. The reader, which has no Qt,
// refuses a clip whose frame this canvas could not hold, with its own bound.
static_assert(MemoryCanvas::kMaxSide == dv::kMaxFrameSide,
              "the reader's largest frame side must be the canvas's");

bool MemoryCanvas::Create(int width, int height)
{
    if (m_created) {
        return true;
    }
    if (!FitsSides(width, height)) {
        return false;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return false;  // the pixel memory could not be had
    }
    m_image = std::move(image);
    m_width = width;
    m_height = height;
    m_created = true;
    return true;
}

void MemoryCanvas::Release()
{
    m_image = QImage();
    m_width = 0;
    m_height = 0;
    m_created = false;
}

COLORREF MemoryCanvas::PixelColor(int x, int y) const
{
    if (!m_created || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return kInvalidColor;
    }
    const QRgb pixel = m_image.pixel(x, y);
    return MakeColorref(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
