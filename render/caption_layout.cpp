// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Fractions come from the settings file and may be anything; a product beyond
// this lies far outside every picture and stays there, without overflow.
constexpr double kFarOutside = 1 << 24;

int truncatedPosition(int size, double fraction)
{
    const double position = size * fraction;
    if (std::isnan(position)) {
        return 0;
    }
    return static_cast<int>(std::clamp(position, -kFarOutside, kFarOutside));
}

}  // namespace

TextRect LayoutCaption(int width, int height, double x, double y, int32_t align,
                       TextExtent extent)
{
    const int anchorX = truncatedPosition(width, x);
    const int anchorY = truncatedPosition(height, y);
    TextRect rect;
    if (align & kDtRight) {
        rect.right = anchorX;
        rect.left = anchorX - extent.cx;
    } else if (align & kDtCenter) {
        rect.left = anchorX - extent.cx / 2;
        rect.right = rect.left + extent.cx;
    } else {
        rect.left = anchorX;
        rect.right = anchorX + extent.cx;
    }
    rect.top = anchorY;
    rect.bottom = anchorY + 2 * extent.cy;
    return rect;
}
