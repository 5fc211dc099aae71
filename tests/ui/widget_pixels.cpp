// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget_pixels.h"

#include <QWidget>
#include <algorithm>

// Renders a widget into an image and scans it pixel by pixel, to count a colour, to box in a
// colour or whatever differs from a background, or to tell whether a pixel mixes two colours. The
// image is converted to a format without alpha, so comparisons are between opaque colours. Counts
// and boxes need exact matches; only the blend check allows a tolerance.
QImage PaintedImage(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int CountPixels(const QImage& image, const QColor& color, const QRect& area)
{
    // Clipping keeps pixelColor() within the image. An area wholly outside leaves an empty
    // rectangle, whose bottom is above its top, so the loops do not run and the count is 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += image.pixelColor(x, y) == color;
        }
    }
    return count;
}

int CountPixels(const QImage& image, const QColor& color)
{
    return CountPixels(image, color, image.rect());
}

QRect BoundingBoxOf(const QImage& image, const QColor& color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color) {
                // Uniting with a null rectangle gives the other one, so the first match starts the
                // box. Matches at (2,3) and (5,4) give a box 4 wide and 2 high at (2,3).
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QRect BoundingBoxOfInk(const QImage& image, const QColor& background, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    QRect box;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

bool IsBlendOf(const QColor& pixel, const QColor& a, const QColor& b)
{
    // One step of slack for the rounding of the blend.
    auto within = [](int value, int one, int other) {
        // The ends may come in either order: 200 and 10 accept 9 to 201.
        return value >= std::min(one, other) - 1 && value <= std::max(one, other) + 1;
    };
    return within(pixel.red(), a.red(), b.red()) && within(pixel.green(), a.green(), b.green()) &&
           within(pixel.blue(), a.blue(), b.blue());
}
