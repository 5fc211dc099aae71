// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string_view>

#include "render/color_table.h"

class CPreviewWnd;

// The colour a grab starts with; a pixel the preview leaves alone keeps it.
inline constexpr QRgb kUntouched = 0xFFFF00FF;

// A lavfi source of one flat colour, far from every colour the preview draws.
inline constexpr char kFlatSource[] = "color=c=0x405060";

// The preview rendered into a fresh picture of its size that was filled with
// kUntouched first; nothing erases it, so undrawn pixels keep that colour.
QImage GrabPreview(CPreviewWnd& preview);

// True for the pixels of the safe-area guides of a width x height client:
// the rectangle at 5 % and 95 %, the centre cross whose arms both reach x1,
// and the four inward ticks, each line without its end point.
bool IsGuidePixel(int x, int y, int width, int height);

// Smallest rectangle holding every wanted pixel inside region that is not a
// guide pixel; null when there is none.
QRect BoundsOf(const QImage& image, QRect region, const std::function<bool(QRgb)>& wanted);

// Smallest rectangle holding every pixel of colour inside region that is not
// a guide pixel; null when there is none.
QRect BoundsOfColour(const QImage& image, QRgb colour, QRect region);

// Draws an outlined caption into image at anchor (left, top of the text
// rectangle) in the default face with an em of emPixels, with the clip the
// preview uses.
void DrawCaptionInto(QImage& image, std::string_view caption, QPoint anchor, int32_t emPixels,
                     bool outline, COLORREF textColor = ColorTable[3],
                     COLORREF outlineColor = ColorTable[2]);

// Fails, saving both pictures for a look, unless they are equal pixel by pixel.
void ExpectSameImage(const QImage& shown, const QImage& expected);

// The flat video over the whole client but the last column and row, and the
// blue dotted guides with white gaps over it; nothing else.
void ExpectVideoWithGuides(const QImage& shown);

// The grey placeholder with its two black diagonals, the hint centred at a
// fifth of the height and the guides with see-through gaps.
void ExpectPlaceholder(const QImage& shown);
