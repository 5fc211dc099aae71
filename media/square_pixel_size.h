// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A DV picture's size once its pixels are made square for screens that show
// every pixel as wide as it is high: the 576 or 480 lines kept, the width
// that the screen's shape gives them (4:3 or 16:9), rounded to an even
// number for 4:2:0 sampling. So 768 x 576 for PAL 4:3, 1024 x 576 for PAL
// 16:9, 640 x 480 for NTSC 4:3, 854 x 480 for NTSC 16:9.
struct PictureSize {
    int width = 0;
    int height = 0;
};

constexpr PictureSize SquarePixelSize(bool pal, bool wide)
{
    const int height = pal ? 576 : 480;
    const int screenWidth = wide ? 16 : 4;
    const int screenHeight = wide ? 9 : 3;
    // Rounded to the nearest even width: 480 x 16 / 9 is 853.3, made 854.
    const int width = (height * screenWidth + screenHeight) / (2 * screenHeight) * 2;
    return {width, height};
}
