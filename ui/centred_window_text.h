// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// Draws text the way the owner-drawn controls place their window text: centred
// horizontally on the middle of item, its cell's top at
// (top + bottom) / 2 - H / 2 - 1 for a font cell of height H, each halving an
// integer division, and nothing drawn outside clip. The text is smoothed like
// every other text of the dialog, so its edges blend ink into the fill.
void DrawCentredWindowText(QPainter& painter, const QRect& item, const QRect& clip,
                           const QString& text, const QColor& ink);
