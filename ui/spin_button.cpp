// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spin_button.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// Delay and interval of the repeat while an arrow is held, in milliseconds.
constexpr int kRepeatDelay = 400;
constexpr int kRepeatInterval = 60;

// An arrow shows no text: its name tells a screen reader, which lists it as
// a button of its own inside the control, what it does.
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(arrow == Qt::UpArrow
                                  ? QCoreApplication::translate("CSpinButton", "Increase")
                                  : QCoreApplication::translate("CSpinButton", "Decrease"));
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelay);
    button->setAutoRepeatInterval(kRepeatInterval);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(this, Qt::UpArrow)), m_down(MakeArrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::TabFocus);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void CSpinButton::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_position = clamped(m_position);
}

void CSpinButton::setPosition(int position)
{
    m_position = clamped(position);
    showInBuddy();
}

void CSpinButton::setBuddy(QLineEdit* buddy)
{
    m_buddy = buddy;
}

void CSpinButton::step(int delta)
{
    if (m_buddy) {
        bool isNumber = false;
        const int typed = m_buddy->text().toInt(&isNumber);
        if (isNumber) {
            m_position = clamped(typed);
        }
    }
    // A reversed range (upper below lower) steps the other way, so the up
    // arrow always moves towards upper.
    const int direction = m_upper < m_lower ? -delta : delta;
    const int next = clamped(m_position + direction);
    if (next == m_position) {
        showInBuddy();
        return;
    }
    m_position = next;
    showInBuddy();
    emit positionChanged(m_position);
}

void CSpinButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up) {
        step(+1);
    } else if (event->key() == Qt::Key_Down) {
        step(-1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void CSpinButton::resizeEvent(QResizeEvent* /*event*/)
{
    const int upperHalf = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHalf);
    m_down->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

int CSpinButton::clamped(int position) const
{
    return std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

void CSpinButton::showInBuddy()
{
    if (m_buddy) {
        m_buddy->setText(QString::number(m_position));
    }
}
