// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <algorithm>
#include <array>
#include <cstdint>

// A colour as 0x00BBGGRR, red in the low byte: the layout of the settings
// file's colours and of the drawing requests.
using COLORREF = uint32_t;

constexpr COLORREF MakeColorref(uint8_t red, uint8_t green, uint8_t blue)
{
    return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}

inline QColor ToQColor(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline constexpr int kColorTableSize = 16;

// How the screen shows the DVD colour numbers 1 to 16 (index = number - 1).
// The disc's own palette is set in the authoring tool from the script header;
// these are only the customary defaults, and no contrast is shown.
inline constexpr std::array<COLORREF, kColorTableSize> ColorTable{
    MakeColorref(0, 0, 255),     MakeColorref(255, 0, 0),     MakeColorref(0, 0, 0),
    MakeColorref(255, 255, 255), MakeColorref(0, 255, 0),     MakeColorref(255, 0, 255),
    MakeColorref(255, 255, 0),   MakeColorref(0, 125, 125),   MakeColorref(125, 125, 125),
    MakeColorref(225, 225, 225), MakeColorref(125, 0, 0),     MakeColorref(0, 125, 0),
    MakeColorref(0, 0, 125),     MakeColorref(222, 0, 225),   MakeColorref(222, 125, 0),
    MakeColorref(125, 0, 125),
};

// The entry for a stored colour index. The program only stores 0 to 15, but a
// hand-edited settings file may hold anything: such an index is clamped into
// the table instead of reading past it.
constexpr COLORREF ColorTableEntry(int32_t index)
{
    return ColorTable[static_cast<size_t>(std::clamp(index, 0, kColorTableSize - 1))];
}
