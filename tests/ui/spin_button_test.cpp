// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spin_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Drives CSpinButton by direct steps, a key press, its buddy field and its accessible arrows, and
// checks the position, the buddy's text and the signals that result. Each test makes its own
// widget and sets the range before the position.
TEST(SpinButton, StepsWithinItsRangeAndReportsOnlyRealMoves)
{
    CSpinButton arrows;
    arrows.setRange(0, 15);
    arrows.setPosition(14);
    QSignalSpy moves(&arrows, &CSpinButton::positionChanged);

    arrows.step(+1);
    arrows.step(+1);  // already at the top
    EXPECT_EQ(arrows.position(), 15);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).toInt(), 15);

    // The key moves 15 to 14 and gives the second signal; setPosition(99) then changes the
    // position to 15 without a third.
    QTest::keyClick(&arrows, Qt::Key_Down);
    EXPECT_EQ(arrows.position(), 14);
    arrows.setPosition(99);
    EXPECT_EQ(arrows.position(), 15) << "clamped";
    EXPECT_EQ(moves.count(), 2) << "setPosition reports nothing";
}

TEST(SpinButton, TakesTheBuddysTypedNumberBeforeStepping)
{
    // Declared before the arrows so that it outlives the widget that refers to it.
    QLineEdit field;
    CSpinButton arrows;
    arrows.setRange(0, 720);
    arrows.setBuddy(&field);
    arrows.setPosition(57);
    EXPECT_EQ(field.text(), QStringLiteral("57"));

    // Had the typed number been ignored, the step would give 58 from the old 57.
    field.setText(QStringLiteral("5000"));
    arrows.step(+1);
    EXPECT_EQ(field.text(), QStringLiteral("720")) << "typed beyond the range, brought back";

    // Unreadable text falls back on the last position, 720, so a step down gives 719.
    field.setText(QStringLiteral("not a number"));
    arrows.step(-1);
    EXPECT_EQ(field.text(), QStringLiteral("719"));
}

TEST(SpinButton, AReversedRangeStillMovesUpTowardsItsUpperEnd)
{
    CSpinButton arrows;
    // The second argument is the upper end even when it is the smaller number, so +1 moves from 50
    // to 49.
    arrows.setRange(100, 0);
    arrows.setPosition(50);
    arrows.step(+1);
    EXPECT_EQ(arrows.position(), 49);
}

}  // namespace

// A screen reader lists the two arrows as buttons of their own: each is
// named, and pressing it through its action steps as a click does.
TEST(SpinButton, ItsArrowsAreNamedButtonsThatStep)
{
    CSpinButton arrows;
    arrows.setRange(0, 15);
    arrows.setPosition(7);
    const auto buttons = arrows.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The expected positions rely on the up arrow coming first in the list: 7 to 8, then back to
    // 7.
    for (QToolButton* button : buttons) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        const bool up = button->arrowType() == Qt::UpArrow;
        EXPECT_EQ(face->text(QAccessible::Name), up ? "Increase" : "Decrease");
        ASSERT_NE(face->actionInterface(), nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(400);  // the press is an animated click
        EXPECT_EQ(arrows.position(), up ? 8 : 7) << face->text(QAccessible::Name).toStdString();
    }
}
