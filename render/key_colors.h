// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "render/color_table.h"

// Palette indices of a subpicture and the key colours drawn for them.
inline constexpr uint8_t kIndexBackground = 0;  // white
inline constexpr uint8_t kIndexOutline = 1;     // red
inline constexpr uint8_t kIndexText = 2;        // black, and any other colour
inline constexpr COLORREF kBackgroundColor = MakeColorref(255, 255, 255);
inline constexpr COLORREF kOutlineColor = MakeColorref(255, 0, 0);
inline constexpr COLORREF kTextColor = MakeColorref(0, 0, 0);

constexpr uint8_t ClassifyColor(COLORREF color)
{
    return color == kBackgroundColor ? kIndexBackground
           : color == kOutlineColor  ? kIndexOutline
                                     : kIndexText;
}
