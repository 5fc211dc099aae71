// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_builder.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "res/dialog_templates.h"
#include "ui/color_button.h"
#include "ui/color_static.h"
#include "ui/spin_button.h"

namespace {

// Builds real widgets from the dialog templates and checks their positions, classes, texts and
// behaviour. A test looks a template up by its id, hands it to BuildDialog together with an empty
// widget or dialog, and then fetches the created controls by their numeric ids. FindControlAs also
// checks the class, so a null result can mean a control of another kind. The widgets are not
// shown; clicks and steps are called directly on them.
const DialogTemplate& Template(int id)
{
    const DialogTemplate* found = FindDialogTemplate(id);
    EXPECT_NE(found, nullptr) << "template " << id;
    return *found;
}

// The expected values fit 3/2 pixels per unit across and 13/8 down, with halves rounded up. Both
// edges are converted and the size is their difference, so a size depends on the position: the
// separator runs from 212 to 213 units, which is 318 to 319.5, rounded to 320, and becomes 2
// pixels wide.
TEST(DialogUnits, EachEdgeRoundsToTheNearestPixel)
{
    struct Case {
        const char* name;
        int x, y, w, h;
        QRect pixels;
    };
    const Case cases[] = {
        {"preview marker 1030", 224, 20, 20, 20, QRect(336, 33, 30, 32)},
        {"page frame", 7, 7, 200, 193, QRect(11, 11, 300, 314)},
        {"separator one unit wide", 212, 7, 1, 213, QRect(318, 11, 2, 347)},
        {"source page origin", 11, 10, 192, 186, QRect(17, 16, 288, 303)},
        {"summary page origin", 11, 35, 192, 160, QRect(17, 57, 288, 260)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixels(c.x, c.y, c.w, c.h), c.pixels) << c.name;
    }
}

TEST(DialogFont, FallsBackToLiberationSansAtElevenPixels)
{
    // QFontInfo reports the font that was really matched, whereas the QFont would just repeat what
    // was asked for. At 96 dots per inch 8 points are 10.67 pixels, hence 11.
    const QFontInfo font(DialogFont("MS Sans Serif", 8));
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 11);
}

class MainTemplate : public testing::Test {
protected:
    // Googletest makes a new fixture for each test, so clicks made in one test leave no trace in
    // the next.
    void SetUp() override { BuildDialog(m_window, Template(kDialogMain)); }
    QDialog m_window;
};

TEST_F(MainTemplate, WindowHasItsCaptionFixedClientSizeAndDialogFont)
{
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Orlecto"));
    EXPECT_EQ(m_window.size(), QSize(755, 369));
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(m_window.minimumSize(), m_window.maximumSize()) << "not resizable";
    EXPECT_TRUE(m_window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(QFontInfo(m_window.font()).pixelSize(), 11);
}

TEST_F(MainTemplate, EveryControlSitsAtItsConvertedPosition)
{
    for (const DialogControl& row : Template(kDialogMain).controls) {
        // Rows that share this marker value instead of an id of their own cannot be looked up one
        // by one.
        if (row.id == kNoControlId) {
            continue;
        }
        QWidget* control = FindControl(m_window, row.id);
        ASSERT_NE(control, nullptr) << row.id;
        EXPECT_EQ(control->geometry(), DialogUnitsToPixels(row.x, row.y, row.width, row.height))
            << row.id;
        EXPECT_EQ(ControlId(control), row.id);
    }
    // The preview is created later at the client pixel where the marker sits.
    EXPECT_EQ(FindControl(m_window, 1030)->pos(), QPoint(336, 33));
}

TEST_F(MainTemplate, ControlsHaveTheirKindsTextsAndStates)
{
    auto* start = FindControlAs<CColorButton>(m_window, 1033);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("&S T A R T"));
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for the
    // other controls too, as the window is not shown here.
    EXPECT_TRUE(start->isHidden());
    EXPECT_TRUE(FindControl(m_window, 1030)->isHidden());

    const std::pair<int, const char*> buttons[] = {
        {1031, " << &Prev"}, {1032, "&Next >>"}, {1050, "E&xit"}, {9, "&Help"}, {4, "&About..."}};
    for (const auto& [id, text] : buttons) {
        auto* button = FindControlAs<QPushButton>(m_window, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), QString::fromLatin1(text));
        // Tells plain push buttons from the push-like radio buttons, which are QPushButtons as
        // well but checkable.
        EXPECT_FALSE(button->isCheckable()) << id;
    }

    for (const int id : {1034, 119}) {
        auto* box = FindControlAs<QLineEdit>(m_window, id);
        ASSERT_NE(box, nullptr) << id;
        EXPECT_TRUE(box->isReadOnly());
        // The alignment is a set of flags that may hold a vertical part too, so the bit is tested
        // instead of the whole value.
        EXPECT_TRUE(box->alignment() & Qt::AlignHCenter);
    }

    auto* slider = FindControlAs<QSlider>(m_window, 1007);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
}

TEST_F(MainTemplate, TheZoomButtonsArePushLikeAndExclusive)
{
    auto* full = FindControlAs<QPushButton>(m_window, 1008);
    auto* half = FindControlAs<QPushButton>(m_window, 1009);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(full->isCheckable());
    full->click();
    half->click();
    EXPECT_FALSE(full->isChecked());
    EXPECT_TRUE(half->isChecked());
    // A checkable button on its own would switch off at a second click; staying on shows that the
    // pair forms an exclusive group.
    half->click();
    EXPECT_TRUE(half->isChecked()) << "a checked radio stays checked when clicked again";
}

TEST(ChildTemplate, PagesSitInsideTheirParentAtTheTemplatePosition)
{
    const std::pair<int, QPoint> pages[] = {{kDialogSourcePage, QPoint(17, 16)},
                                            {kDialogTargetPage, QPoint(17, 16)},
                                            {kDialogAppearancePage, QPoint(17, 16)},
                                            {kDialogSummaryPage, QPoint(17, 57)}};
    for (const auto& [id, origin] : pages) {
        QWidget parent;
        // Declared after its parent so that it is destroyed first. In the other order the parent
        // would delete a child that lives on the stack.
        QWidget page(&parent);
        BuildDialog(page, Template(id));
        EXPECT_EQ(page.pos(), origin) << id;
        EXPECT_FALSE(page.isWindow());
        // A page gets no control id, so a search for 0 in the parent must not come back with the
        // page itself.
        EXPECT_EQ(FindControl(parent, 0), nullptr) << "the page is no control of its parent";
    }
}

// Both groups sit on one page, and Qt would by default treat radio buttons with the same parent as
// one group. Here 1021 and 1022 exclude each other, as do 1056 and 1057, while a click in one pair
// leaves the other as it was.
TEST(AppearanceTemplate, OrderAndLinesAreTwoSeparateRadioGroups)
{
    QWidget page;
    BuildDialog(page, Template(kDialogAppearancePage));
    auto radio = [&](int id) { return FindControlAs<QRadioButton>(page, id); };
    radio(1021)->click();
    radio(1056)->click();
    radio(1022)->click();
    EXPECT_FALSE(radio(1021)->isChecked());
    EXPECT_TRUE(radio(1022)->isChecked());
    EXPECT_TRUE(radio(1056)->isChecked()) << "the lines group is not touched";
    radio(1057)->click();
    EXPECT_TRUE(radio(1022)->isChecked());
    EXPECT_FALSE(radio(1056)->isChecked());
}

TEST(AppearanceTemplate, AlignListHasItsItemsAndPositionArrowsWriteIntoTheirFields)
{
    QWidget page;
    BuildDialog(page, Template(kDialogAppearancePage));
    auto* align = FindControlAs<QComboBox>(page, 1029);
    ASSERT_NE(align, nullptr);
    ASSERT_EQ(align->count(), 3);
    EXPECT_EQ(align->itemText(0), QStringLiteral("Left"));
    EXPECT_EQ(align->itemText(1), QStringLiteral("Center"));
    EXPECT_EQ(align->itemText(2), QStringLiteral("Right"));

    auto* x = FindControlAs<QLineEdit>(page, 1010);
    auto* xArrows = FindControlAs<CSpinButton>(page, 1011);
    ASSERT_NE(xArrows, nullptr);
    EXPECT_EQ(xArrows->buddy(), x);
    EXPECT_EQ(FindControlAs<CSpinButton>(page, 1014)->buddy(), FindControl(page, 1013));
    EXPECT_EQ(FindControlAs<CSpinButton>(page, 1025)->buddy(), nullptr)
        << "the colour arrows leave their swatch's text to the page";

    xArrows->setRange(0, 720);
    x->setText(QStringLiteral("57"));
    // The step goes through the buddy: the arrows read 57 from the field, add 1, stay within 0 to
    // 720 and write 58 back.
    xArrows->step(+1);
    EXPECT_EQ(x->text(), QStringLiteral("58"));
}

TEST(AppearanceTemplate, TheHostMayCreateControlsOfItsOwnClass)
{
    QWidget page;
    // Pairs a control id with a function that creates the widget for it. BuildDialog still gives
    // the result its id and its place from the template, as the lookups and the geometry check
    // below show.
    const CustomControl swatches[] = {
        {1040, [](QWidget* parent) { return new CColorStatic(parent); }},
        {1042, [](QWidget* parent) { return new CColorStatic(parent); }},
    };
    BuildDialog(page, Template(kDialogAppearancePage), swatches);
    auto* swatch = FindControlAs<CColorStatic>(page, 1040);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->geometry(), DialogUnitsToPixels(46, 142, 24, 12));
    EXPECT_NE(FindControlAs<CColorStatic>(page, 1042), nullptr);
    EXPECT_EQ(FindControlAs<CColorStatic>(page, 1039), nullptr) << "only where asked";
}

TEST(TargetTemplate, CheckRadioButtonChecksOneOrNone)
{
    QWidget page;
    BuildDialog(page, Template(kDialogTargetPage));
    auto checked = [&](int id) { return FindControlAs<QRadioButton>(page, id)->isChecked(); };
    // Takes the first and last id of the range and then the id to check. An id outside the range,
    // such as 7 further down, clears the radios; in an exclusive group Qt refuses to uncheck the
    // checked button by a plain setChecked(false).
    CheckRadioButton(page, 1023, 1028, 1025);
    EXPECT_FALSE(checked(1023));
    EXPECT_TRUE(checked(1025));
    EXPECT_FALSE(checked(1028));
    CheckRadioButton(page, 1023, 1028, 7);
    EXPECT_FALSE(checked(1023) || checked(1025) || checked(1028))
        << "a step value with no radio leaves all three off";
}

TEST(ControlTexts, ReadAndWriteEveryKindThatShowsText)
{
    QWidget page;
    BuildDialog(page, Template(kDialogSourcePage));
    // The path holds an ampersand, blanks and an underscore, so a control that altered any of them
    // would fail the round trip.
    const QString path = QStringLiteral("/home/user/Video/Trip & Co/tape_2002-05-07.avi");
    for (const int id : {1004, 1046, 1000}) {
        QWidget* control = FindControl(page, id);
        SetControlText(control, path);
        EXPECT_EQ(ControlText(control), path) << id;
    }
    EXPECT_NE(FindControlAs<QPlainTextEdit>(page, 1004), nullptr) << "the path box has lines";
    EXPECT_EQ(FindControlAs<QLabel>(page, 1046)->textFormat(), Qt::PlainText)
        << "an & in a path is shown, not taken as markup";
    // The sum is 2046, an id the page does not use, so ControlText must accept whatever
    // FindControl returns for a missing control and give an empty text.
    EXPECT_EQ(ControlText(FindControl(page, 1046 + 1000)), QString()) << "no such control";
}

}  // namespace
