// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "render/color_table.h"
#include "render/text_rect.h"

class QPainter;

// A request to draw outlined text. The caption font is already set on the
// painter; the painter draws no text background (Qt's default).
struct OutlinedText {
    QPainter* target = nullptr;
    std::string_view text;  // UTF-8; its size is the number of bytes drawn
    TextRect rect;          // from the layout rule
    uint32_t format = 0;    // align value | kDtNoClip
    COLORREF textColor = 0;
    int32_t outline = 0;  // nonzero: draw the outline first
    COLORREF outlineColor = 0;
};

// One pixel along a diagonal, x then y (negative is left or up).
struct DiagonalMove {
    int dx;
    int dy;
};

// The outline's passes in the order they are drawn: up-left, down-right,
// up-right, down-left.
inline constexpr std::array<DiagonalMove, 4> kOutlineMoves{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};

// Draws the outline (when asked) as the text moved one pixel along each of the
// four diagonals, then the text itself on top, so where both fall the text
// wins. The diagonals alone give a one-pixel rim that still reads as an
// outline on the DVD while keeping the strokes' own shape.
void DrawOutlinedText(const OutlinedText& request);
