// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text rectangle as the layout rule produces it: left, top, right, bottom in
// surface pixels, right and bottom being the first column and row past the
// text (the caption band takes in the bottom row too).
struct TextRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr TextRect Moved(int dx, int dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    friend constexpr bool operator==(const TextRect&, const TextRect&) = default;
};
