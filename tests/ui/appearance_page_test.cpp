// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance_page.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <optional>

#include "platform/error_box.h"
#include "render/color_table.h"
#include "res/control_ids.h"
#include "res/string_table.h"
#include "settings/settings_bytes.h"
#include "settings/settings_store.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/appearance_fixture.h"
#include "ui/color_static.h"
#include "ui/dialog_builder.h"
#include "ui/format_list_dlg.h"
#include "ui/spin_button.h"

namespace appearance = control_id::appearance_page;
namespace editor_ids = control_id::format_list;

namespace {

// Collects the texts in list order, so one comparison against a QStringList checks the number of
// entries, their order and their wording together.
QStringList Entries(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.itemText(i);
    }
    return texts;
}

// Asks Qt's accessibility layer for the name a screen reader would get. A widget without an
// interface yields a null string, so the comparison in the caller fails instead of crashing on a
// null pointer.
QString AccessibleText(QWidget& widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// Nothing is written to the settings file before Start, so the values below are the record's own
// defaults.
TEST_F(AppearancePageTest, StartsFromTheDefaults)
{
    // A fatal assertion inside Start returns from Start alone. The wrapper ends the test as well,
    // which matters because the control lookups that follow dereference their result.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Entries(control<QComboBox>(appearance::kTimeList)),
              QStringList({"<empty>", "09:03:07"}));
    EXPECT_EQ(Entries(control<QComboBox>(appearance::kDateList)),
              QStringList({"<empty>", "07.05.02"}));
    EXPECT_EQ(control<QComboBox>(appearance::kTimeList).currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>(appearance::kDateList).currentIndex(), 1);
    EXPECT_TRUE(control<QRadioButton>(appearance::kTimeFirst).isChecked());
    EXPECT_FALSE(control<QRadioButton>(appearance::kDateFirst).isChecked());
    EXPECT_FALSE(control<QRadioButton>(appearance::kOneLine).isChecked());
    EXPECT_TRUE(control<QRadioButton>(appearance::kTwoLines).isChecked());
    // The default x is 0.08, and 0.08 * 720 = 57.6 is shown as 57: the fraction is dropped, not
    // rounded. For y, 0.75 * 576 gives exactly 432.
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("57"));
    EXPECT_EQ(control<QLineEdit>(appearance::kYField).text(), QStringLiteral("432"));
    // The arrows' upper limit is the frame width itself, one more than the last valid column 719.
    // The page has to bring 720 back when it reads the control.
    EXPECT_EQ(control<CSpinButton>(appearance::kXSpin).upper(), 720);
    EXPECT_EQ(control<CSpinButton>(appearance::kYSpin).upper(), 576);
    EXPECT_EQ(control<QComboBox>(appearance::kAlignList).currentText(), QStringLiteral("Left"));
    EXPECT_TRUE(control<QCheckBox>(appearance::kOutlineCheck).isChecked());

    auto& text = control<CColorStatic>(appearance::kTextColour);
    auto& outline = control<CColorStatic>(appearance::kOutlineColour);
    // The swatch numbers count from 1 while the table and the record count from 0, so the text "4"
    // belongs to ColorTable[3].
    EXPECT_EQ(text.text(), QStringLiteral("4"));
    EXPECT_EQ(text.m_clrBack, ColorTable[3]);
    EXPECT_EQ(text.m_clrText, 0x000000u) << "black ink on white";
    EXPECT_EQ(outline.text(), QStringLiteral("3"));
    EXPECT_EQ(outline.m_clrBack, ColorTable[2]);
    EXPECT_EQ(outline.m_clrText, 0xFFFFFFu) << "white ink on black";
    for (const int id : {appearance::kTextContrast, appearance::kOutlineContrast}) {
        auto& box = control<CColorStatic>(id);
        // The default level is 10 on a scale of 0 to 15, and 10 / 15 = 66.7 is shown rounded as
        // 67%.
        EXPECT_EQ(box.text(), QStringLiteral("67%"));
        EXPECT_EQ(box.m_clrBack, 0xFFFFFFu);
        EXPECT_EQ(box.m_clrText, 0x000000u);
    }
    // Entry 0 of each list is the "<empty>" one, so format 1 is the first real picture and equals
    // the index selected in the drop-down list.
    EXPECT_EQ(m_settings->timeformat, 1u);
    EXPECT_EQ(m_settings->dateformat, 1u);
}

// The values must be in the file before Start, because Start loads the record from it. Each value
// differs from its default, so a key that is not read shows up as a failed check.
TEST_F(AppearancePageTest, StartsFromAStoredLook)
{
    writeTextValue("tf02", "HH'h'mm");
    writeTextValue("df02", "d MMMM yyyy");
    writeIntValue("timeup", 0);
    writeIntValue("lines", 1);
    writeIntValue("timeformat", 2);
    // With df02 added the date list has the indexes 0, 1 and 2. A stored 9 is expected to come
    // back as 2, both in the drop-down list and in the record.
    writeIntValue("dateformat", 9);  // beyond the list
    writeBinaryValue("x", EncodeDouble(0.5));
    // 0.1 * 576 = 57.6, so the y field is expected to show 57; the 0.5 stored for x gives 360 of
    // 720.
    writeBinaryValue("y", EncodeDouble(0.1));
    writeIntValue("align", 2);
    writeIntValue("drawoutline", 0);
    writeIntValue("color1", 14);
    writeIntValue("color2", 0);
    writeIntValue("contrast1", 0);
    writeIntValue("contrast2", 15);
    ASSERT_NO_FATAL_FAILURE(Start());

    // The quoted h in the picture HH'h'mm is literal text, which turns the sample time 09:03:07
    // into 09h03.
    EXPECT_EQ(Entries(control<QComboBox>(appearance::kTimeList)),
              QStringList({"<empty>", "09:03:07", "09h03"}));
    EXPECT_EQ(control<QComboBox>(appearance::kTimeList).currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(appearance::kDateList).currentIndex(), 2) << "the last picture";
    EXPECT_EQ(m_settings->dateformat, 2u) << "the record corrected";
    EXPECT_TRUE(control<QRadioButton>(appearance::kDateFirst).isChecked());
    EXPECT_TRUE(control<QRadioButton>(appearance::kOneLine).isChecked());
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("360"));
    EXPECT_EQ(control<QLineEdit>(appearance::kYField).text(), QStringLiteral("57"));
    EXPECT_EQ(control<QComboBox>(appearance::kAlignList).currentText(), QStringLiteral("Right"));
    EXPECT_FALSE(control<QCheckBox>(appearance::kOutlineCheck).isChecked());
    EXPECT_EQ(control<CColorStatic>(appearance::kTextColour).text(), QStringLiteral("15"));
    EXPECT_EQ(control<CColorStatic>(appearance::kTextColour).m_clrText, 0x000000u);
    EXPECT_EQ(control<CColorStatic>(appearance::kOutlineColour).text(), QStringLiteral("1"));
    EXPECT_EQ(control<CColorStatic>(appearance::kOutlineColour).m_clrText, 0xFFFFFFu);
    EXPECT_EQ(control<CColorStatic>(appearance::kTextContrast).text(), QStringLiteral("0%"));
    EXPECT_EQ(control<CColorStatic>(appearance::kOutlineContrast).text(), QStringLiteral("100%"));
    // The up-down controls hold the raw numbers of the record: 14 where the swatch shows 15, and
    // 15 where the box shows 100%.
    EXPECT_EQ(control<CSpinButton>(appearance::kTextColourSpin).position(), 14);
    EXPECT_EQ(control<CSpinButton>(appearance::kOutlineContrastSpin).position(), 15);
}

// Walks the text level from the bottom to the top with the arrows and checks box, record and
// accessible name at each stop. The walk starts at 0, so that value is stored before Start.
TEST_F(AppearancePageTest, TransparencyLevelsShowAsPercentages)
{
    writeIntValue("contrast1", 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    // One entry for each level from 0 to 15, being level * 100 / 15 rounded to the nearest whole
    // number: level 2 gives 13.3 and shows 13%, level 4 gives 26.7 and shows 27%.
    const char* const percentages[] = {"0%",  "7%",  "13%", "20%", "27%", "33%", "40%", "47%",
                                       "53%", "60%", "67%", "73%", "80%", "87%", "93%", "100%"};
    auto& arrows = control<CSpinButton>(appearance::kTextContrastSpin);
    auto& box = control<CColorStatic>(appearance::kTextContrast);
    for (int level = 0; level <= 15; ++level) {
        EXPECT_EQ(box.text(), QString::fromLatin1(percentages[level])) << "level " << level;
        EXPECT_EQ(m_settings->contrast1, level);
        EXPECT_EQ(AccessibleText(box), box.text());
        // The check comes before the step, so the step of the last pass is made at level 15. It
        // must leave the level where it is, which the check after the loop confirms.
        arrows.step(+1);
    }
    EXPECT_EQ(box.text(), QStringLiteral("100%")) << "the top of the range";
    EXPECT_EQ(previewPaints(), 0) << "contrast is not shown in the preview";
}

// Steps through the whole colour table and checks that number, background, ink and accessible name
// follow the record together.
TEST_F(AppearancePageTest, ColourSwatchesShowTheirNumberInInkThatContrasts)
{
    writeIntValue("color2", 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    auto& arrows = control<CSpinButton>(appearance::kOutlineColourSpin);
    auto& swatch = control<CColorStatic>(appearance::kOutlineColour);
    for (int colour = 0; colour <= 15; ++colour) {
        SCOPED_TRACE(colour);
        // The entries expected to carry black ink are listed by hand, so this line has to change
        // along with the colour table or the rule that picks the ink.
        const bool blackInk =
            colour == 3 || colour == 4 || colour == 6 || colour == 9 || colour == 14;
        EXPECT_EQ(m_settings->color2, colour);
        EXPECT_EQ(swatch.text(), QString::number(colour + 1));
        EXPECT_EQ(AccessibleText(swatch), QString::number(colour + 1));
        EXPECT_EQ(swatch.m_clrBack, ColorTable[colour]);
        EXPECT_EQ(swatch.m_clrText, blackInk ? 0x000000u : 0xFFFFFFu);
        arrows.step(+1);
    }
    // The loop makes 16 steps, but the last one is made at colour 15 and changes nothing. That
    // leaves 15 real changes with one repaint for each.
    EXPECT_EQ(previewPaints(), 15);
}

// Filling the controls sends no change of the user's: the record keeps the
// exact values it loaded, and the preview is not asked to repaint.
TEST_F(AppearancePageTest, FillingTheControlsChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The field shows 57, and 57 / 720 is about 0.0792. Reading the field back into the record
    // while filling it would therefore shift the caption a little each time the page is opened.
    EXPECT_EQ(m_settings->x, 0.08) << "not rewritten as 57 / 720";
    EXPECT_EQ(m_settings->y, 0.75);
    EXPECT_EQ(previewPaints(), 0);
    // The second half closes the page, changes the record behind its back and opens the page
    // again. The new window must take its contents from the record, not from what the old controls
    // held.
    m_page->destroy();
    EXPECT_EQ(m_page->window(), nullptr);
    m_settings->color1 = 6;
    m_settings->x = 0.25;
    ASSERT_NE(m_page->create(m_host.get()), nullptr);
    EXPECT_EQ(control<CColorStatic>(appearance::kTextColour).text(), QStringLiteral("7"))
        << "filled anew";
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("180"));
    EXPECT_EQ(m_settings->x, 0.25);
}

// A value typed beyond the frame is limited in the record at once, while the field keeps the typed
// digits until the controls are next filled from the record.
TEST_F(AppearancePageTest, XTypedBeyondTheFrameStaysOnShowUntilTheNextTransfer)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Type(appearance::kXField, QStringLiteral("5000"));
    // Comparing doubles for equality works here because the expected value is the same division of
    // a whole pixel position by the frame width, 719 / 720.
    EXPECT_EQ(m_settings->x, 719.0 / 720);
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("5000"));
    control<CSpinButton>(appearance::kTextContrastSpin).step(+1);  // any up-down movement transfers
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("719"));
    EXPECT_EQ(m_settings->x, 719.0 / 720);
}

// The arrows may reach one past the last pixel, so the page corrects them after the step: 719 goes
// to 720 in the up-down control, but the field and the record stay at 719.
TEST_F(AppearancePageTest, ThePositionArrowsAtTheFrameEdgeAreBroughtBackInside)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Type(appearance::kXField, QStringLiteral("719"));
    control<CSpinButton>(appearance::kXSpin).step(+1);
    EXPECT_EQ(control<CSpinButton>(appearance::kXSpin).position(), 720) << "the arrows reach W";
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("719"));
    EXPECT_EQ(m_settings->x, 719.0 / 720);
    // 576 is the frame height and so the first row outside the frame; the record gets the last row
    // inside it, 575.
    Type(appearance::kYField, QStringLiteral("576"));
    EXPECT_EQ(m_settings->y, 575.0 / 576);
}

// An empty field has no number to store. The record must keep its old y, without an error box and
// without a repaint.
TEST_F(AppearancePageTest, AnEmptiedPositionFieldKeepsThePositionWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Created before the field is touched, so that an error box raised by any of the following
    // steps would appear in numbers().
    ErrorBoxRecorder errors;
    auto& field = control<QLineEdit>(appearance::kYField);
    // Selecting everything lets a single Backspace empty the field. Deleting digit by digit would
    // pass through 43 and 4, which are valid positions and would be stored.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(m_settings->y, 0.75);
    EXPECT_EQ(previewPaints(), 0);
    control<QCheckBox>(appearance::kOutlineCheck).click();  // reads every control
    EXPECT_EQ(m_settings->y, 0.75);
    EXPECT_TRUE(errors.numbers().empty());
    // The field is still empty here, so a single accepted letter would be visible in the text.
    QTest::keyClicks(&field, QStringLiteral("abc"));
    EXPECT_EQ(field.text(), QString()) << "digits only";
}

// With no clip open the page still needs a frame size to turn pixels into fractions. The expected
// numbers are those of a 720 x 576 frame, including the limit of 719 for x.
TEST_F(AppearancePageTest, WithoutAClipThePositionIsInAFrameOfTheWindowsDefaultSize)
{
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("57"));
    EXPECT_EQ(control<QLineEdit>(appearance::kYField).text(), QStringLiteral("432"));
    Type(appearance::kXField, QStringLiteral("5000"));
    EXPECT_EQ(m_settings->x, 719.0 / 720);
    // Zero is a valid position, the first row, and has to be stored as such, unlike the emptied
    // field, which leaves the record alone.
    Type(appearance::kYField, QStringLiteral("0"));
    EXPECT_EQ(m_settings->y, 0.0);
}

TEST_F(AppearancePageTest, APreviewClickMovesThePositionFields)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The test puts the new place into the record itself and then calls the page's handler, which
    // has to carry it into the fields: 0.25 * 720 = 180 and 0.5 * 576 = 288.
    m_settings->x = 0.25;
    m_settings->y = 0.5;
    m_page->onPreviewClicked();
    EXPECT_EQ(control<QLineEdit>(appearance::kXField).text(), QStringLiteral("180"));
    EXPECT_EQ(control<QLineEdit>(appearance::kYField).text(), QStringLiteral("288"));
    // An up-down control that still held its old position 57 would move to 58 here, so 181 shows
    // that the arrows were updated along with the field.
    control<CSpinButton>(appearance::kXSpin).step(+1);
    EXPECT_EQ(m_settings->x, 181.0 / 720) << "the arrows start from the clicked place";
    m_page->destroy();
    m_page->onPreviewClicked();  // no page window: nothing to do
    EXPECT_EQ(m_page->window(), nullptr);
}

TEST_F(AppearancePageTest, TheBoxesTellScreenReadersTheirNumbersAndWhatTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The number goes into the accessible name and the meaning into the description. The names
    // repeat the default texts on show, so they change if the defaults do.
    const struct {
        int id;
        const char* name;
        const char* description;
    } boxes[] = {{appearance::kTextColour, "4", "Text colour"},
                 {appearance::kOutlineColour, "3", "Outline colour"},
                 {appearance::kTextContrast, "67%", "Text transparency"},
                 {appearance::kOutlineContrast, "67%", "Outline transparency"}};
    for (const auto& box : boxes) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control(box.id));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(box.name));
        EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromLatin1(box.description));
    }
}

// One user action on the page, what it must leave in the settings record,
// and whether the preview shows the change.
struct HandlerCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use nothing
    // but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Gets the running fixture after Start, and reaches the controls through its public members.
    std::function<void(AppearancePageTest&)> act;
    std::function<bool(const Settings&)> stored;
    // False is a strict demand as well: the paint count must not move and the picture must stay
    // the same.
    bool repaints;
};

// Each case starts from a fresh fixture with the default record, and the expected numbers are one
// action away from it. The text colour goes from 3 to 4, the outline colour from 2 to 1, y from
// row 432 to 431 and the two transparencies from 10 to 11 and 9. AlignAsSet picks the entry
// already selected, which must not repaint.
const HandlerCase kHandlers[] = {
    {"DateBeforeTime",
     [](AppearancePageTest& t) { t.control<QRadioButton>(appearance::kDateFirst).click(); },
     [](const Settings& s) { return s.timeup == 0; }, true},
    {"OneLine",
     [](AppearancePageTest& t) { t.control<QRadioButton>(appearance::kOneLine).click(); },
     [](const Settings& s) { return s.lines == 1; }, true},
    {"AlignRight", [](AppearancePageTest& t) { t.Pick(appearance::kAlignList, 2); },
     [](const Settings& s) { return s.align == 2; }, true},
    {"AlignAsSet", [](AppearancePageTest& t) { t.Pick(appearance::kAlignList, 0); },
     [](const Settings& s) { return s.align == 0; }, false},
    {"OutlineOff",
     [](AppearancePageTest& t) { t.control<QCheckBox>(appearance::kOutlineCheck).click(); },
     [](const Settings& s) { return s.drawoutline == 0; }, true},
    {"TextColourUp",
     [](AppearancePageTest& t) { t.control<CSpinButton>(appearance::kTextColourSpin).step(+1); },
     [](const Settings& s) { return s.color1 == 4; }, true},
    {"OutlineColourDown",
     [](AppearancePageTest& t) { t.control<CSpinButton>(appearance::kOutlineColourSpin).step(-1); },
     [](const Settings& s) { return s.color2 == 1; }, true},
    {"NoTime", [](AppearancePageTest& t) { t.Pick(appearance::kTimeList, 0); },
     [](const Settings& s) { return s.timeformat == 0; }, true},
    {"NoDate", [](AppearancePageTest& t) { t.Pick(appearance::kDateList, 0); },
     [](const Settings& s) { return s.dateformat == 0; }, true},
    {"XTyped", [](AppearancePageTest& t) { t.Type(appearance::kXField, "300"); },
     [](const Settings& s) { return s.x == 300.0 / 720; }, true},
    {"YArrowDown",
     [](AppearancePageTest& t) { t.control<CSpinButton>(appearance::kYSpin).step(-1); },
     [](const Settings& s) { return s.y == 431.0 / 576; }, true},
    {"TextTransparencyUp",
     [](AppearancePageTest& t) { t.control<CSpinButton>(appearance::kTextContrastSpin).step(+1); },
     [](const Settings& s) { return s.contrast1 == 11; }, false},
    {"OutlineTransparencyDown",
     [](AppearancePageTest& t) {
         t.control<CSpinButton>(appearance::kOutlineContrastSpin).step(-1);
     },
     [](const Settings& s) { return s.contrast2 == 9; }, false},
};

// Adds the parameter to the existing fixture through WithParamInterface, so the plain TEST_F tests
// and the table-driven ones share the same set-up.
class AppearanceHandler : public AppearancePageTest,
                          public testing::WithParamInterface<HandlerCase> {};

TEST_P(AppearanceHandler, StoresTheChangeAndShowsItInThePreview)
{
    const HandlerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    // Must be taken before the action, as it is the picture that the later one is compared with.
    const QImage before = ShownPreview();
    ASSERT_TRUE(SameDrawnPixels(before, PreviewPicture())) << "the screen shows the preview";
    // Read after both pictures have been taken, so that paints made on the way to them are not
    // credited to the action.
    const int paintsBefore = previewPaints();

    c.act(*this);
    EXPECT_TRUE(c.stored(*m_settings));
    const QImage after = ShownPreview();
    if (c.repaints) {
        EXPECT_GT(previewPaints(), paintsBefore);
        // Two checks are needed: the first proves that the screen changed at all, the second that
        // it shows what the preview paints for the new record.
        EXPECT_FALSE(SameDrawnPixels(after, before)) << "the change shows";
        EXPECT_TRUE(SameDrawnPixels(after, PreviewPicture())) << "the screen shows the new look";
    } else {
        EXPECT_EQ(previewPaints(), paintsBefore);
        EXPECT_TRUE(SameDrawnPixels(after, before));
    }
}

// ValuesIn reads the table while the program's static objects are being set up, so kHandlers has
// to stay defined above this line in the same source file.
INSTANTIATE_TEST_SUITE_P(Actions, AppearanceHandler, testing::ValuesIn(kHandlers),
                         [](const testing::TestParamInfo<HandlerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The font chooser as the user answers it: what it was given, and its answer.
struct ChooserAnswer {
    // Left empty, it stands for a cancelled chooser.
    std::optional<QFont> answer;
    // Holds no font until the chooser has run, so a test must make sure of a call before it
    // dereferences this.
    std::optional<QFont> initial;
    QWidget* owner = nullptr;
    int calls = 0;

    // The returned function keeps a pointer to this object, which must therefore stay in place
    // while the page can call it. In return, an answer set later takes effect at the next call
    // without installing the chooser again.
    FontChooser chooser()
    {
        return [this](QWidget* parent, const QFont& start) {
            ++calls;
            owner = parent;
            initial = start;
            return answer ? answer : std::nullopt;
        };
    }
};

class AppearanceFont : public AppearancePageTest {
protected:
    // The assertion inside leaves just this helper when Start fails, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE once more.
    void StartWithChooser()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        m_page->setFontChooser(m_chooser.chooser());
    }
    void ClickFont() { control<QPushButton>(appearance::kFontButton).click(); }

    ChooserAnswer m_chooser;
};

TEST_F(AppearanceFont, APickedFontIsStoredWithoutAntialiasing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithChooser());
    QFont picked(QStringLiteral("DejaVu Serif"));
    picked.setPointSizeF(30);
    picked.setWeight(QFont::Bold);
    picked.setItalic(true);
    // The picked font asks for smoothing on purpose: the lfQuality of 3 expected below must then
    // come from the page and not from the user's choice.
    picked.setStyleStrategy(QFont::PreferAntialias);
    picked.setStyleName(QStringLiteral("Bold Italic"));
    m_chooser.answer = picked;
    const QImage before = ShownPreview();
    ClickFont();

    ASSERT_EQ(m_chooser.calls, 1);
    EXPECT_EQ(m_chooser.owner, m_host.get()) << "owned by the main window";
    EXPECT_EQ(m_chooser.initial->family(), QStringLiteral("Arial"));
    EXPECT_EQ(m_chooser.initial->pointSizeF(), 24.0);
    EXPECT_EQ(m_chooser.initial->weight(), QFont::Normal);

    const LOGFONTA& font = m_settings->font;
    EXPECT_STREQ(font.lfFaceName, "DejaVu Serif");
    // 30 points * 96 / 72 = 40 pixels. In a LOGFONT a negative height means the height of the
    // characters without the internal leading.
    EXPECT_EQ(font.lfHeight, -40) << "30 points at 96 dpi";
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfQuality, 3);
    EXPECT_FALSE(SameDrawnPixels(ShownPreview(), before));
    EXPECT_TRUE(SameDrawnPixels(ShownPreview(), PreviewPicture()));

    // An empty answer cancels the second call, which is made just to see the starting font. It is
    // built back from the stored height: 40 * 72 / 96 = 30 points.
    m_chooser.answer = std::nullopt;
    ClickFont();
    EXPECT_EQ(m_chooser.initial->family(), QStringLiteral("DejaVu Serif"))
        << "the chooser starts from the font last chosen";
    EXPECT_EQ(m_chooser.initial->pointSizeF(), 30.0);
}

// The starting font is converted from the record to a QFont, and a QFont cannot carry all that the
// record holds. If the chooser hands back the same font, the stored bytes must stay as they are
// and not be rebuilt from it.
TEST_F(AppearanceFont, ConfirmingTheChooserUnchangedKeepsTheSixtyBytes)
{
    LOGFONTA stored = SettingsValues::DefaultCaptionFont(96);
    // 27 pixels are 27 * 72 / 96 = 20.25 points, a size that rounding to whole points would spoil.
    stored.lfHeight = -27;
    stored.lfWeight = 600;
    stored.lfUnderline = 1;
    // A QFont has no member for the character set, so this value would be lost in a conversion
    // there and back.
    stored.lfCharSet = 204;
    stored.lfPitchAndFamily = 34;
    std::strcpy(stored.lfFaceName, "Liberation Serif");
    writeBinaryValue("font", EncodeLogFont(stored));
    ASSERT_NO_FATAL_FAILURE(StartWithChooser());
    // Replaces the chooser installed by StartWithChooser. It still calls the recording one, to
    // count the click, but answers with the very font it was given.
    m_page->setFontChooser([this](QWidget* owner, const QFont& initial) {
        m_chooser.chooser()(owner, initial);
        return std::optional<QFont>(initial);
    });
    ClickFont();
    EXPECT_EQ(EncodeLogFont(m_settings->font), EncodeLogFont(stored));
}

// The answer is left empty, so the chooser runs once and returns no font; neither the record nor
// the preview may react.
TEST_F(AppearanceFont, ACancelledChooserChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithChooser());
    const LOGFONTA before = m_settings->font;
    ClickFont();
    EXPECT_EQ(m_chooser.calls, 1);
    EXPECT_EQ(m_settings->font, before);
    EXPECT_EQ(previewPaints(), 0);
}

TEST_F(AppearanceFont, AFamilyNameLongerThanTheFaceNameIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartWithChooser());
    const LOGFONTA before = m_settings->font;
    m_chooser.answer = QFont(QStringLiteral("A Family Name Longer Than 31 Bytes"));
    // Guards the premise of the test. The limit is counted in UTF-8 bytes, and the 32-byte face
    // name leaves 31 of them before the closing zero; this name has 34.
    ASSERT_GT(m_chooser.answer->family().toUtf8().size(), 31);
    ErrorBoxRecorder errors;
    ClickFont();
    EXPECT_EQ(errors.numbers(), std::vector<int>{kStringFontNameTooLong});
    // The refusal covers the whole choice: no shortened name and no new size or weight reaches the
    // record.
    EXPECT_EQ(m_settings->font, before);
    EXPECT_EQ(previewPaints(), 0);
}

// The editor as the user works it while the page waits for it.
class AppearanceEditor : public AppearancePageTest {
protected:
    // Runs the editor with steps, then closes it with the button closeId.
    void RunEditorWith(std::function<void(CFormatListDlg&)> steps, int closeId)
    {
        // Stands in for the wait on the user. The page calls it with the finished editor, the
        // steps run first, then the closing button is clicked, and the result is read last, since
        // the click sets it. The lambda keeps its own copies of steps and closeId because it runs
        // after this method has returned.
        m_page->setEditorRunner([this, steps, closeId](CFormatListDlg& editor) {
            ++m_runs;
            // Noted here because the editor is at hand just for the length of this call, while the
            // tests compare the parent afterwards.
            m_editorParent = editor.parentWidget();
            steps(editor);
            FindControlAs<QPushButton>(editor, closeId)->click();
            return editor.result();
        });
    }
    static void Add(CFormatListDlg& editor, const QString& picture)
    {
        auto* edit = FindControlAs<QLineEdit>(editor, editor_ids::kPictureEdit);
        // Empties the field first, so the typed picture is not added to text already in it.
        edit->clear();
        // Sends real key presses, so limits the field puts on typing apply as they would for a
        // user; setText would bypass a validator.
        QTest::keyClicks(edit, picture);
        FindControlAs<QPushButton>(editor, editor_ids::kAddButton)->click();
    }
    static void RemoveLast(CFormatListDlg& editor)
    {
        auto* box = FindControlAs<QListWidget>(editor, editor_ids::kPictureList);
        // Remove acts on the current row, so the last one is selected first. With an empty list
        // the row is -1, which leaves no row current.
        box->setCurrentRow(box->count() - 1);
        FindControlAs<QPushButton>(editor, editor_ids::kRemoveButton)->click();
    }

    int m_runs = 0;
    QWidget* m_editorParent = nullptr;
};

// Confirming the editor must update four places in one go: the list in the record, its count, the
// settings file and the drop-down list.
TEST_F(AppearanceEditor, OkTakesTheEditedTimesAndStoresThemAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunEditorWith([](CFormatListDlg& editor) { Add(editor, QStringLiteral("HH'h'mm")); }, 1);
    control<QPushButton>(appearance::kEditTimes).click();
    ASSERT_EQ(m_runs, 1);
    EXPECT_EQ(m_editorParent, m_page->window());
    // The count includes the "<empty>" entry, so one added picture makes 3, and the new one sits
    // at index 2 and under the key tf02.
    EXPECT_EQ(m_settings->timecount, 3u);
    EXPECT_EQ(m_settings->timelist[2], "HH'h'mm");
    EXPECT_EQ(readTextValue("tf02", 29, ""), "HH'h'mm") << "in the file before the program ends";
    EXPECT_EQ(Entries(control<QComboBox>(appearance::kTimeList)),
              QStringList({"<empty>", "09:03:07", "09h03"}));
    // Refilling the drop-down list must not move the selection: the picture chosen before is still
    // at index 1.
    EXPECT_EQ(control<QComboBox>(appearance::kTimeList).currentIndex(), 1);
    EXPECT_EQ(m_settings->x, 0.08) << "the transfer acts on nothing";
}

TEST_F(AppearanceEditor, APictureOfTwentyNineCharactersSurvivesTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // 24 letters, 2 quotes, a space and HH make 29 characters, the same length that the tests pass
    // to readTextValue as its limit.
    const QString picture = QStringLiteral("'abcdefghijklmnopqrstuvwx' HH");
    ASSERT_EQ(picture.size(), 29);
    RunEditorWith([picture](CFormatListDlg& editor) { Add(editor, picture); }, 1);
    control<QPushButton>(appearance::kEditTimes).click();
    // A second record is built from the same settings file while the first one still exists, so it
    // can find the picture only if OK has already written it.
    const Settings nextStart(96);
    EXPECT_EQ(nextStart.timecount, 3u);
    EXPECT_EQ(nextStart.timelist[2], picture.toStdString());
}

// Adding one picture and removing two leaves the editor with two entries where the record has
// three. Had Cancel let the edit through, contents and count would both differ.
TEST_F(AppearanceEditor, CancelLeavesTheDatesTheirCountAndTheFileUntouched)
{
    writeTextValue("df02", "d MMMM");
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto datesBefore = m_settings->datelist;
    // Taken after Start, so that the comparison covers the editor's run alone.
    const QByteArray fileBefore = FileBytes();
    RunEditorWith(
        [](CFormatListDlg& editor) {
            Add(editor, QStringLiteral("yyyy"));
            RemoveLast(editor);
            RemoveLast(editor);
        },
        2);
    control<QPushButton>(appearance::kEditDates).click();
    ASSERT_EQ(m_runs, 1);
    EXPECT_EQ(m_settings->datelist, datesBefore);
    EXPECT_EQ(m_settings->datecount, 3u);
    EXPECT_EQ(FileBytes(), fileBefore);
    EXPECT_EQ(previewPaints(), 0);
}

// The list holds four entries and the last one, index 3, is chosen. Removing it leaves the indexes
// 0 to 2, so the choice has to move to 2 in the record and in the drop-down list.
TEST_F(AppearanceEditor, RemovingTheChosenPictureChoosesTheLastOneLeft)
{
    writeTextValue("tf02", "H");
    writeTextValue("tf03", "HH'h'mm");
    writeIntValue("timeformat", 3);
    ASSERT_NO_FATAL_FAILURE(Start());
    const QImage before = ShownPreview();
    RunEditorWith([](CFormatListDlg& editor) { RemoveLast(editor); }, 1);
    control<QPushButton>(appearance::kEditTimes).click();
    EXPECT_EQ(m_settings->timecount, 3u);
    EXPECT_EQ(m_settings->timeformat, 2u);
    EXPECT_EQ(control<QComboBox>(appearance::kTimeList).currentIndex(), 2);
    // The fallback "gone" comes back when the key is not in the file, which proves that the old
    // entry was deleted there and would not return at the next start.
    EXPECT_EQ(readTextValue("tf03", 29, "gone"), "gone");
    EXPECT_FALSE(SameDrawnPixels(ShownPreview(), before)) << "the caption follows the list";
}

}  // namespace

namespace {

// Not a check: pictures of the page, the editor and the preview after each
// kind of change, for a person to look at, and the settings file and clip of
// the changed look, for comparing the preview with orlecto-batch's bitmap. Run
// with --gtest_also_run_disabled_tests; they land in $ORLECTO_SHOTS (or /tmp).
TEST_F(AppearancePageTest, DISABLED_SaveScreenshots)
{
    const QString folder = qEnvironmentVariable("ORLECTO_SHOTS", QStringLiteral("/tmp"));
    ASSERT_NO_FATAL_FAILURE(Start());
    // Lets pending layout and paint events run before the widget is grabbed, so the picture shows
    // the latest change. A failed save is reported without ending the run, and the remaining
    // pictures are still made.
    const auto save = [&](QWidget& widget, const char* name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + QLatin1String(name) + ".png";
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    };
    save(*m_host, "page-default");
    // The changes build on one another: nothing is reset between them, so each picture shows its
    // own change on top of the earlier ones, and moving an entry alters those after it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"preview-date-first", [&] { control<QRadioButton>(appearance::kDateFirst).click(); }},
        {"preview-one-line", [&] { control<QRadioButton>(appearance::kOneLine).click(); }},
        {"preview-centred", [&] { Pick(appearance::kAlignList, 1); }},
        {"preview-at-360-60",
         [&] {
             Type(appearance::kXField, QStringLiteral("360"));
             Type(appearance::kYField, QStringLiteral("60"));
         }},
        {"preview-no-outline", [&] { control<QCheckBox>(appearance::kOutlineCheck).click(); }},
        {"preview-outline-again", [&] { control<QCheckBox>(appearance::kOutlineCheck).click(); }},
        {"preview-yellow-on-dark-blue",
         [&] {
             // Three steps take the text colour from its default index 3 to 6, and the ten below
             // take the outline colour from 2 to 12.
             for (int i = 0; i < 3; ++i) {
                 control<CSpinButton>(appearance::kTextColourSpin).step(+1);
             }
             for (int i = 0; i < 10; ++i) {
                 control<CSpinButton>(appearance::kOutlineColourSpin).step(+1);
             }
         }},
        {"preview-serif-bold",
         [&] {
             QFont font(QStringLiteral("DejaVu Serif"));
             font.setPointSize(28);
             font.setBold(true);
             // The font is captured by value because the chooser stays installed on the page after
             // this lambda has ended.
             m_page->setFontChooser([font](QWidget*, const QFont&) { return font; });
             control<QPushButton>(appearance::kFontButton).click();
         }},
        {"preview-long-date",
         [&] {
             m_page->setEditorRunner([](CFormatListDlg& editor) {
                 auto* edit = FindControlAs<QLineEdit>(editor, editor_ids::kPictureEdit);
                 QTest::keyClicks(edit, QStringLiteral("ddd d MMM yyyy"));
                 FindControlAs<QPushButton>(editor, editor_ids::kAddButton)->click();
                 FindControlAs<QPushButton>(editor, control_id::kOk)->click();
                 return editor.result();
             });
             control<QPushButton>(appearance::kEditDates).click();
             // The date list holds "<empty>" and the default picture, so the one just added is at
             // index 2. Adding it does not select it, hence the separate pick.
             Pick(appearance::kDateList, 2);
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        save(*m_preview, name);
    }
    // These two steps do not alter the preview, so their effect is recorded in a picture of the
    // whole page: the text box goes to 60% and the outline box to 73%.
    control<CSpinButton>(appearance::kTextContrastSpin).step(-1);
    control<CSpinButton>(appearance::kOutlineContrastSpin).step(+1);
    save(*m_host, "page-changed");

    for (const PictureKind mode : {PictureKind::Time, PictureKind::Date}) {
        const bool time = mode == PictureKind::Time;
        CFormatListDlg editor(mode, time ? m_settings->timelist : m_settings->datelist,
                              time ? m_settings->timecount : m_settings->datecount, m_host.get());
        // Uses show and not exec, because exec would wait for a user and the lines that type into
        // the editor and take its picture would not be reached.
        editor.show();
        auto* edit = FindControlAs<QLineEdit>(editor, editor_ids::kPictureEdit);
        edit->clear();
        QTest::keyClicks(edit,
                         time ? QStringLiteral("h:mm:ss tt") : QStringLiteral("dddd, d MMMM"));
        save(editor, time ? "editor-time" : "editor-date");
    }

    // Writes the record out first, so that the copied settings file holds the look shown in the
    // last picture.
    m_settings->saveSettings();
    // QFile::copy refuses to overwrite, so the file of an earlier run has to go first. On a first
    // run there is nothing to remove, and the result is ignored.
    QFile::remove(folder + "/look.conf");
    EXPECT_TRUE(QFile::copy(m_settingsPath, folder + "/look.conf"));
    QFile clip(folder + "/look-clip.txt");
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Stores the path of the clip as text, next to the settings file.
    clip.write(QByteArray::fromStdString(fixtures::CachedDvClip(fixtures::DvClipRecipe{})));
    clip.close();
    // The clip lives only as long as this program: keep a copy beside the look.
    QFile::remove(folder + "/look-clip.avi");
    EXPECT_TRUE(
        QFile::copy(QString::fromStdString(fixtures::CachedDvClip(fixtures::DvClipRecipe{})),
                    folder + "/look-clip.avi"));
}

}  // namespace
