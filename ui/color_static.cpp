// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/color_static.h"

#include <QPainter>

#include "ui/centred_window_text.h"

// Paints a label as a filled block with centred text: paintEvent passes the whole widget to the
// overridable DrawItem, which must fill first, as the fill would cover the text.
CColorStatic::CColorStatic(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

CColorStatic::~CColorStatic() = default;

void CColorStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawItem(painter, DrawItemStruct{false, hasFocus(), rect()});
}

void CColorStatic::DrawItem(QPainter& painter, const DrawItemStruct& item)
{
    painter.fillRect(item.rcItem, ToQColor(m_clrBack));
    DrawCentredWindowText(painter, item.rcItem, item.rcItem, text(), ToQColor(m_clrText));
}
