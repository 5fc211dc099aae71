// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/color_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "ui/dialog_builder.h"
#include "widget_pixels.h"

namespace {

// Drives a shown CColorButton with synthetic mouse and key input and compares its state flag and
// its painted pixels with the expected ones. The cases hang together on one rule: m_bOn flips
// inside painting, so a paint of the pressed look flips it and a paint of the normal look leaves
// it. The tests therefore follow paints rather than clicks, and the fixture has the window exposed
// before a body runs. These colours are the QColor forms of the button's 0x00BBGGRR defaults:
// 0x0000C000 is green 192, 0x0000FFFF is yellow.
const QColor kGreen(0, 192, 0);
const QColor kRed(192, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

// The START/STOP button as the main window has it: 154 x 19 dialog units,
// "Arial" 8 point semibold.
class ColorButton : public testing::Test {
protected:
    void SetUp() override
    {
        m_button.setText(QStringLiteral("S T A R T"));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        font.setWeight(QFont::DemiBold);
        m_button.setFont(font);
        // The edges round one by one: 31 to 185 units across become 47 to 278, so 231 pixels wide,
        // and 14 to 33 down become 23 to 54, so 31 high.
        m_button.resize(DialogUnitsToPixels(31, 14, 154, 19).size());
        m_button.show();
        // Flips happen in paint events, and a window that is not exposed gets none. A fatal
        // failure here makes googletest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_button));
    }

    void slideTo(const QPoint& local)
    {
        // A move has no button of its own but must report the left one as held, since
        // QAbstractButton ignores a drag without it. sendEvent delivers at once, so callers can
        // check the state on their next line.
        QMouseEvent move(QEvent::MouseMove, local, m_button.mapToGlobal(local), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_button, &move);
    }

    QPoint centre() const { return m_button.rect().center(); }
    QPoint outside() const { return QPoint(m_button.width() + 20, m_button.height() + 20); }

    CColorButton m_button;
};

TEST_F(ColorButton, StartsOffWithItsColours)
{
    CColorButton fresh;
    EXPECT_EQ(fresh.m_bOn, 0);
    EXPECT_EQ(fresh.m_clrOn, 0x000000C0u);
    EXPECT_EQ(fresh.m_clrOff, 0x0000C000u);
    EXPECT_EQ(fresh.m_clrTextOn, 0x00FFFFFFu);
    EXPECT_EQ(fresh.m_clrTextOff, 0x0000FFFFu);
}

TEST_F(ColorButton, EachClickFlipsOnceWhenThePressedStateIsPainted)
{
    QSignalSpy clicks(&m_button, &QPushButton::clicked);
    QTest::mousePress(&m_button, Qt::LeftButton, {}, centre());
    EXPECT_EQ(m_button.m_bOn, 1) << "the press paints the pressed state";
    QTest::mouseRelease(&m_button, Qt::LeftButton, {}, centre());
    // Lets a repaint left queued by the release run first; otherwise the next check could pass
    // before the normal state was painted at all.
    QApplication::processEvents();
    EXPECT_EQ(m_button.m_bOn, 1) << "the release paints the normal state";

    QTest::mouseClick(&m_button, Qt::LeftButton, {}, centre());
    QApplication::processEvents();
    EXPECT_EQ(m_button.m_bOn, 0);
    EXPECT_EQ(clicks.count(), 2);
}

// m_bOn goes 0, then 1 on the press, stays 1 while off the button, drops to 0 when the pressed
// look returns, and stays 0 to the end. Two pressed paints cancel out, independent of the clicked
// signal.
TEST_F(ColorButton, APressThatSlidesOffStillFlipsAndSlidingBackFlipsAgain)
{
    QSignalSpy clicks(&m_button, &QPushButton::clicked);
    QTest::mousePress(&m_button, Qt::LeftButton, {}, centre());
    ASSERT_EQ(m_button.m_bOn, 1);

    slideTo(outside());
    EXPECT_FALSE(m_button.isDown());
    EXPECT_EQ(m_button.m_bOn, 1) << "painting the released look does not flip";

    slideTo(centre());
    EXPECT_TRUE(m_button.isDown());
    EXPECT_EQ(m_button.m_bOn, 0) << "the pressed state is painted again";

    slideTo(outside());
    QTest::mouseRelease(&m_button, Qt::LeftButton, {}, outside());
    QApplication::processEvents();
    EXPECT_EQ(m_button.m_bOn, 0);
    EXPECT_EQ(clicks.count(), 0) << "a cancelled press is no click";
}

TEST_F(ColorButton, TheSpaceBarFlipsLikeAClick)
{
    QSignalSpy clicks(&m_button, &QPushButton::clicked);
    QTest::keyPress(&m_button, Qt::Key_Space);
    EXPECT_EQ(m_button.m_bOn, 1);
    QTest::keyRelease(&m_button, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(m_button.m_bOn, 1);
    EXPECT_EQ(clicks.count(), 1);
}

// repaint() paints synchronously while the button is still down, so this second pressed paint
// turns 1 back into 0.
TEST_F(ColorButton, ARepaintWhileHeldDownFlipsOnceMore)
{
    QTest::mousePress(&m_button, Qt::LeftButton, {}, centre());
    ASSERT_EQ(m_button.m_bOn, 1);
    m_button.repaint();
    EXPECT_EQ(m_button.m_bOn, 0);
    QTest::mouseRelease(&m_button, Qt::LeftButton, {}, centre());
}

TEST_F(ColorButton, PaintsItsStateColoursInsideATwoPixelFrame)
{
    struct Case {
        const char* name;
        int on;
        QColor fill, ink;
    };
    for (const Case& c : {Case{"off", 0, kGreen, kYellow}, Case{"on", 1, kRed, kWhite}}) {
        m_button.m_bOn = c.on;
        const QImage image = PaintedImage(m_button);
        const QRect inner = image.rect().adjusted(2, 2, -2, -2);
        EXPECT_EQ(image.pixelColor(inner.topLeft()), c.fill) << c.name;
        EXPECT_EQ(image.pixelColor(inner.bottomRight()), c.fill) << c.name;
        EXPECT_GT(CountPixels(image, c.ink, inner), 20) << c.name << ": the text is drawn";
        // Neither count can be smaller over the whole image than over the inner part, so equal
        // sums mean the margin holds no pixel of either colour.
        EXPECT_EQ(CountPixels(image, c.fill) + CountPixels(image, c.ink),
                  CountPixels(image, c.fill, inner) + CountPixels(image, c.ink, inner))
            << c.name << ": nothing of fill or text in the frame";
        EXPECT_EQ(m_button.m_bOn, c.on) << "a paint of the normal state keeps the state";
    }
}

TEST_F(ColorButton, CentresItsTextAndNeverPaintsOverItsFrameMargin)
{
    const QImage image = PaintedImage(m_button);
    const QRect inner = image.rect().adjusted(2, 2, -2, -2);
    const QRect ink = BoundingBoxOfInk(image, kGreen, inner);
    ASSERT_FALSE(ink.isNull());
    const int middle = m_button.width() / 2;
    // QRect::right() is the last column inside, hence the + 1: ink from 80 to 150 gives 231 / 2 =
    // 115, the middle of a 231 pixel wide button.
    EXPECT_LE(std::abs((ink.left() + ink.right() + 1) / 2 - middle), 1)
        << ink.left() << ".." << ink.right();

    m_button.setText(QString(QStringLiteral("S T O P ")).repeated(12));
    const QImage cut = PaintedImage(m_button);
    EXPECT_LE(BoundingBoxOfInk(cut, kGreen, inner).left(), inner.left() + 1)
        << "the text runs to the edge and is cut there";
    // The short text's image serves as the reference for the margin, so the overlong text may
    // change pixels inside it but none around it.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inner.contains(x, y)) {
                ASSERT_EQ(cut.pixel(x, y), image.pixel(x, y)) << "margin pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(ColorButton, TheFocusRectangleIsDrawnOnlyWithTheFocusFourPixelsInside)
{
    m_button.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_button));
    // Activating the window may already have focused the button, so the focus is taken away before
    // the reference image is painted.
    m_button.clearFocus();
    const QImage plain = PaintedImage(m_button);
    m_button.setFocus();
    ASSERT_TRUE(m_button.hasFocus());
    const QImage focused = PaintedImage(m_button);

    const QRect ring = m_button.rect().adjusted(4, 4, -4, -4);
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == focused.pixel(x, y)) {
                continue;
            }
            ++differing;
            // Unchanged pixels were skipped above, so a dotted outline passes too; what counts is
            // that no change falls off the one pixel wide ring.
            const bool onRing = ring.contains(x, y) && (x == ring.left() || x == ring.right() ||
                                                        y == ring.top() || y == ring.bottom());
            EXPECT_TRUE(onRing) << "focus changed pixel " << x << "," << y;
        }
    }
    EXPECT_GT(differing, 0);
}

}  // namespace
