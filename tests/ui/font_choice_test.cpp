// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_choice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QTimer>
#include <cstring>

#include "settings/settings_bytes.h"
#include "settings/settings_values.h"

namespace {

// Checks the conversion between a stored LOGFONTA record and the QFont that a font chooser works
// on, and the chooser dialog in between. ChooserFont makes the QFont from a record and a dpi;
// StoredFontFromChoice lays the chosen QFont over the old record, so whatever a QFont cannot carry
// has to come from that record. Whole records are compared as EncodeLogFont bytes, which shows a
// change in fields no test names. The dialog tests queue their answer before they open the modal
// dialog.
LOGFONTA Face(LOGFONTA font, const char* face)
{
    // strncpy below pads a short name with zeros but never writes the last byte, so clearing the
    // field first is what guarantees the terminator.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    return font;
}

const LOGFONTA kDefault = SettingsValues::DefaultCaptionFont(96);

TEST(ChooserFont, TheDefaultIsArialOfTwentyFourPointsAtNinetySixDpi)
{
    const QFont font = ChooserFont(kDefault, 96);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSizeF(), 24.0);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    // 24 points are 32 pixels at 96 dpi and 40 at 120, so the record and the conversion must use
    // the same dpi.
    EXPECT_EQ(ChooserFont(SettingsValues::DefaultCaptionFont(120), 120).pointSizeF(), 24.0);
}

// A chooser confirmed as it started gives back the stored bytes, whatever the
// stored font holds; only the quality becomes 3.
struct StoredCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores
    // and wants no duplicates.
    const char* name;
    LOGFONTA font;
    int dpi;
};

// A QFont has no place for the character set or the precisions, so these return only if they are
// copied from the record. The weight 0 must also come back as 0, not as the weight the chooser
// showed for it.
LOGFONTA Odd()
{
    LOGFONTA font = Face(kDefault, "DejaVu Serif");
    font.lfHeight = -27;
    font.lfWeight = 0;  // "don't care"
    font.lfItalic = 1;
    font.lfStrikeOut = 1;
    font.lfCharSet = 204;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfPitchAndFamily = 18;
    font.lfWidth = 11;
    return font;
}

// In a LOGFONT a positive height measures the character cell and a negative one the characters, so
// the sign must survive although a point size has none.
LOGFONTA CellHeight()
{
    LOGFONTA font = kDefault;
    font.lfHeight = 40;
    return font;
}

// Built from kDefault at start-up in order of definition, so it must stay below it.
const StoredCase kStored[] = {
    {"Default", kDefault, 96},
    {"DefaultAt120Dpi", SettingsValues::DefaultCaptionFont(120), 120},
    {"OddFieldsKept", Odd(), 96},
    {"PositiveCellHeight", CellHeight(), 96},
};

class StoredFontRoundTrip : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredFontRoundTrip, ConfirmedUnchangedGivesTheSameSixtyBytes)
{
    const StoredCase& c = GetParam();
    const auto stored = StoredFontFromChoice(c.font, ChooserFont(c.font, c.dpi), c.dpi);
    ASSERT_TRUE(stored);
    EXPECT_EQ(EncodeLogFont(*stored), EncodeLogFont(c.font));
}

INSTANTIATE_TEST_SUITE_P(Fonts, StoredFontRoundTrip, testing::ValuesIn(kStored),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StoredFontFromChoice, TakesWhatTheUserChangedAndDropsStyleNamesAndStretch)
{
    QFont chosen = ChooserFont(kDefault, 120);
    chosen.setPointSizeF(13.5);
    chosen.setUnderline(true);
    chosen.setStyleName(QStringLiteral("Condensed"));
    chosen.setStretch(QFont::Condensed);
    const auto stored = StoredFontFromChoice(kDefault, chosen, 120);
    ASSERT_TRUE(stored);
    // 13.5 * 120 / 72 is 22.5, a tie that goes to 23 before the sign is applied.
    EXPECT_EQ(stored->lfHeight, -23) << "-round(13.5 * 120 / 72)";
    EXPECT_EQ(stored->lfUnderline, 1);
    EXPECT_STREQ(stored->lfFaceName, "Arial");
    // Only two fields differ from the default, so a stretch that reached lfWidth would fail the
    // comparison.
    LOGFONTA expected = kDefault;
    expected.lfHeight = -23;
    expected.lfUnderline = 1;
    EXPECT_EQ(EncodeLogFont(*stored), EncodeLogFont(expected)) << "nothing else changed";
}

TEST(StoredFontFromChoice, AntialiasingChosenOrStoredIsNeverKept)
{
    LOGFONTA smooth = kDefault;
    smooth.lfQuality = 5;  // cleartype
    QFont chosen = ChooserFont(smooth, 96);
    chosen.setStyleStrategy(QFont::PreferAntialias);
    EXPECT_EQ(StoredFontFromChoice(smooth, chosen, 96)->lfQuality, 3);
}

TEST(StoredFontFromChoice, TheFamilyMustFitTheFaceName)
{
    const QString fits = QStringLiteral("F").repeated(31);
    const auto stored = StoredFontFromChoice(kDefault, QFont(fits), 96);
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::string(stored->lfFaceName), fits.toStdString());
    EXPECT_EQ(stored->lfFaceName[31], '\0');
    // A 32nd letter leaves no room for the terminator; the answer is then empty, not a shortened
    // name.
    EXPECT_FALSE(StoredFontFromChoice(kDefault, QFont(fits + QLatin1Char('F')), 96));
    // Bytes, not characters: 16 two-byte letters do not fit.
    EXPECT_FALSE(StoredFontFromChoice(kDefault, QFont(QString(16, QChar(0x0416))), 96));
}

// Only what differs between the second and third font is laid on the first. Family and size differ
// between the first two, so 24.75 points stay; bold is new in the third and is taken over.
TEST(UserChanges, WhatTheChooserShowedDifferentlyIsNotAChange)
{
    QFont initial(QStringLiteral("Arial"));
    initial.setPointSizeF(24.75);
    QFont shown(QStringLiteral("Liberation Sans"));
    shown.setPointSizeF(25);
    EXPECT_EQ(UserChanges(initial, shown, shown), initial);
    QFont bolder = shown;
    bolder.setWeight(QFont::Bold);
    QFont expected = initial;
    expected.setWeight(QFont::Bold);
    EXPECT_EQ(UserChanges(initial, shown, bolder), expected);
}

// Qt's own dialog, confirmed at once: the font comes back as it went in,
// though the dialog shows "Arial" as the installed family it stands for.
TEST(ChooseFontWithDialog, ConfirmedUnchangedAnswersTheInitialFont)
{
    const QFont initial = ChooserFont(kDefault, 96);
    // The call below blocks until the dialog closes, so the click is queued first and runs in the
    // dialog's own event loop.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            EXPECT_TRUE(dialog->testOption(QFontDialog::DontUseNativeDialog));
            EXPECT_TRUE(dialog->testOption(QFontDialog::ScalableFonts));
            dialog->accept();
        }
    });
    const auto chosen = ChooseFontWithDialog(nullptr, initial);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, initial);
    const auto stored = StoredFontFromChoice(kDefault, *chosen, 96);
    EXPECT_EQ(EncodeLogFont(*stored), EncodeLogFont(kDefault));

    QTimer::singleShot(0, [] {
        if (auto* dialog = QApplication::activeModalWidget()) {
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    EXPECT_FALSE(ChooseFontWithDialog(nullptr, initial)) << "cancelled";
}

}  // namespace
