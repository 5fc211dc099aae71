// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/color_button.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "ui/centred_window_text.h"

namespace {

// The fill leaves this much of the platform's button frame showing.
constexpr int kFrameMargin = 2;
// The focus rectangle lies this far inside the button's edge.
constexpr int kFocusInset = 4;

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {}

CColorButton::~CColorButton() = default;

void CColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawItem(painter, DrawItemStruct{isDown(), hasFocus(), rect()});
}

// The state flips before any colour is chosen, so the pressed paint already shows the new state;
// frame, fill, text and focus mark then go on in that order.
void CColorButton::DrawItem(QPainter& painter, const DrawItemStruct& item)
{
    bool pushed = false;
    if (item.selected) {
        m_bOn = !m_bOn;
        pushed = true;
    }
    drawFrame(painter, item.rcItem, pushed);

    // Also serves as the text's clip: a long text cannot run over the frame, though it is centred
    // on the whole button.
    const QRect inner =
        item.rcItem.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin, -kFrameMargin);
    const QColor ink = ToQColor(m_bOn ? m_clrTextOn : m_clrTextOff);
    painter.fillRect(inner, ToQColor(m_bOn ? m_clrOn : m_clrOff));
    DrawCentredWindowText(painter, item.rcItem, inner, text(), ink);

    if (item.focus) {
        const QRect focus =
            item.rcItem.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the rectangle's size: a 75-pixel button
        // leaves a focus width of 67, drawn as 66.
        painter.drawRect(focus.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void CColorButton::drawFrame(QPainter& painter, const QRect& rect, bool pushed)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    // initFrom copies the widget's live state; focus is dropped because DrawItem draws its own
    // mark.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= pushed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
}
