// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/media/subpicture_pixels.h"

#include <QImage>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
}

// Turns a PNG file and a decoded subtitle rectangle into maps of the same form, so that they
// compare with ==. Pixels of alpha 0 are left out of both, so clear margins of different size make
// no difference. A PNG that cannot be loaded gives an empty map.
SubpicturePixels PngPixels(const std::string& path)
{
    const QImage image =
        QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
    SubpicturePixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                pixels[{x, y}] = image.pixel(x, y);
            }
        }
    }
    return pixels;
}

void AddDecodedPixels(const AVSubtitleRect& rect, SubpicturePixels& pixels)
{
    const auto* palette = reinterpret_cast<const uint32_t*>(rect.data[1]);
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
            // Rows are linesize[0] bytes apart, which may be more than the width.
            const uint32_t colour = palette[rect.data[0][y * rect.linesize[0] + x]];
            if ((colour >> 24) != 0) {
                pixels[{rect.x + x, rect.y + y}] = colour;
            }
        }
    }
}
