// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include "platform/logfont.h"

// Bounds of the em height in pixels that a stored font may ask for. A damaged
// or hand-edited settings file can hold any height; beyond a few hundred
// pixels a caption no longer fits any frame, and the bound keeps the glyph
// rasteriser from being asked for enormous bitmaps.
inline constexpr int kCaptionFontMinPixels = 1;
inline constexpr int kCaptionFontMaxPixels = 2048;

// The QFont for a stored LOGFONTA: its face, its height (negative: the em in
// pixels; positive: the cell height, ascent plus descent; zero: the
// toolkit's default size), weight, italic, underline and strike-out. Width,
// escapement and orientation are not used. The font is always rasterised
// without antialiasing, so a glyph pixel has exactly the pen's colour; that
// is what lets the subpicture sort pixels into three key colours.
QFont CaptionFont(const LOGFONTA& logFont);
