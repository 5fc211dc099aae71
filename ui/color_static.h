// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include "render/color_table.h"
#include "ui/draw_item.h"

class QPainter;

// A static text box that paints itself in a chosen fill and text colour, its
// window text centred as the colour button centres its own. The appearance
// page shows its colour swatches and transparency values in these.
class CColorStatic : public QLabel {
    Q_OBJECT

public:
    explicit CColorStatic(QWidget* parent = nullptr);
    ~CColorStatic() override;

    COLORREF m_clrBack = 0x00FFFFFF;  // white
    COLORREF m_clrText = 0x00000000;  // black

    virtual void DrawItem(QPainter& painter, const DrawItemStruct& item);

protected:
    void paintEvent(QPaintEvent* event) override;
};
