// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

// An up-down control: two arrows that step a position within a range, by
// mouse (held arrows repeat) or by the Up and Down keys. With a buddy field it
// writes each new position there as a decimal number and, before stepping,
// takes the number the user may have typed into it.
class CSpinButton : public QWidget {
    Q_OBJECT

public:
    explicit CSpinButton(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }

    // Moves to position (clamped to the range) without telling anyone, and
    // shows it in the buddy.
    void setPosition(int position);
    int position() const { return m_position; }

    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return m_buddy; }

    // One step up (+1) or down (-1), as a click on an arrow does.
    void step(int delta);

signals:
    // The user moved the position; not sent by setPosition().
    void positionChanged(int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int clamped(int position) const;
    void showInBuddy();

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QLineEdit> m_buddy;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};
