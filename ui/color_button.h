// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "render/color_table.h"
#include "ui/draw_item.h"

class QPainter;

// A push button with two colour states that paints itself: green with yellow
// text while off, red with white text while on. The state flips on every
// paint made while the button is held down, not on the click: a normal click
// paints the pressed state once and so flips once, and a press that slides off
// the button still flips, because the pressed state was painted.
// Hosts read and write the fields directly and repaint.
class CColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    int m_bOn = 0;
    COLORREF m_clrOn = 0x000000C0;       // red 192
    COLORREF m_clrOff = 0x0000C000;      // green 192
    COLORREF m_clrTextOn = 0x00FFFFFF;   // white
    COLORREF m_clrTextOff = 0x0000FFFF;  // yellow

    virtual void DrawItem(QPainter& painter, const DrawItemStruct& item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFrame(QPainter& painter, const QRect& rect, bool pushed);
};
