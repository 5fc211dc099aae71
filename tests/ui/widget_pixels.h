// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

// What tests look at in a painted widget: its pixels at device pixel ratio 1.
QImage PaintedImage(QWidget& widget);

int CountPixels(const QImage& image, const QColor& color, const QRect& area);
int CountPixels(const QImage& image, const QColor& color);

// The smallest rectangle holding every pixel of color; null when there is none.
QRect BoundingBoxOf(const QImage& image, const QColor& color);

// The smallest rectangle of area holding every pixel that is not background.
QRect BoundingBoxOfInk(const QImage& image, const QColor& background, const QRect& area);

// Whether pixel lies between colours a and b, as smoothed text edges do.
bool IsBlendOf(const QColor& pixel, const QColor& a, const QColor& b);
