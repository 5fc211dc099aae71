// SPDX-License-Identifier: GPL-3.0-or-later
// The outputs dialog on its own: the boxes and options follow the choices it
// was given, the image brings its folder, the last output stays, and only OK
// hands the choices back.
#include "ui/outputs_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "job/output_formats.h"
#include "ui/dialog_builder.h"

namespace {

// Builds the outputs dialog from a SettingsValues without showing it, clicks its controls by
// number and checks which boxes and fields are on and open. The choices go in when the dialog is
// built and come out through apply, which the tests call after clicking OK, control 1. Checked
// turns the format boxes into one set of bits, so a test compares the whole choice at once and
// sees boxes that changed along with the one clicked.
QAbstractButton* Box(const COutputsDlg& dialog, int id)
{
    return qobject_cast<QAbstractButton*>(FindControl(dialog, id));
}

QLineEdit* Field(const COutputsDlg& dialog, int id)
{
    return FindControlAs<QLineEdit>(dialog, id);
}

// The two arrays belong together by place: box 1060 stands for kFormatSst, 1069 for kFormatIso,
// 1065 for kFormatMp4. A new format goes into both at the same place, because Checked runs over
// the length of kBoxes and would otherwise read past the end of kBits.
constexpr int kBoxes[] = {1060, 1061, 1062, 1063, 1067, 1068, 1069, 1083, 1065};
constexpr int32_t kBits[] = {kFormatSst,      kFormatSpumux, kFormatSrt, kFormatVtt, kFormatChapters,
                             kFormatDvd,      kFormatIso,    kFormatMkv, kFormatMp4};

int32_t Checked(const COutputsDlg& dialog)
{
    int32_t formats = 0;
    for (size_t n = 0; n < std::size(kBoxes); ++n) {
        formats |= Box(dialog, kBoxes[n])->isChecked() ? kBits[n] : 0;
    }
    return formats;
}

}  // namespace

TEST(OutputsDlg, ShowsTheChoicesItWasGiven)
{
    SettingsValues values;
    values.formats = kFormatSrt | kFormatIso;  // the image brings its folder
    values.scenegap = 300;
    values.dvdsubon = 0;
    values.dvdlanguage = "de";
    const COutputsDlg dialog(values);
    EXPECT_EQ(Checked(dialog), kFormatSrt | kFormatDvd | kFormatIso);
    EXPECT_EQ(Field(dialog, 1070)->text(), "300");
    EXPECT_FALSE(Box(dialog, 1071)->isChecked());
    EXPECT_EQ(Field(dialog, 1072)->text(), "de");

    values.formats = 999;  // no valid choice: the script alone
    // Not a language the dialog takes, so the field comes up empty and does not show the text it
    // was given.
    values.dvdlanguage = "xyz";
    const COutputsDlg fallback(values);
    EXPECT_EQ(Checked(fallback), kFormatSst);
    EXPECT_EQ(Field(fallback, 1072)->text(), "");
    EXPECT_FALSE(Field(fallback, 1070)->isEnabled()) << "no output uses scenes";
    EXPECT_FALSE(Box(fallback, 1071)->isEnabled());
    EXPECT_FALSE(Field(fallback, 1072)->isEnabled());
    EXPECT_FALSE(Box(fallback, 1084)->isEnabled());
}

// The Matroska file uses the scenes and the language, and has its own
// choice of showing its subtitles, apart from the disc's.
TEST(OutputsDlg, MatroskaFileHasItsOwnSubtitleChoice)
{
    SettingsValues values;
    values.formats = kFormatSrt;
    values.mkvsubon = 1;
    COutputsDlg dialog(values);
    EXPECT_TRUE(Box(dialog, 1084)->isChecked());
    // The stored choice is shown even while no Matroska file is chosen; it just cannot be changed
    // until box 1083 is on.
    EXPECT_FALSE(Box(dialog, 1084)->isEnabled());
    Box(dialog, 1083)->click();
    EXPECT_EQ(Checked(dialog), kFormatSrt | kFormatMkv);
    EXPECT_TRUE(Box(dialog, 1084)->isEnabled());
    EXPECT_TRUE(Field(dialog, 1070)->isEnabled()) << "its chapters are the scenes";
    EXPECT_TRUE(Field(dialog, 1072)->isEnabled()) << "its tracks have a language";
    EXPECT_FALSE(Box(dialog, 1071)->isEnabled()) << "the disc's choice";
    // Takes the tick away, which gives the 0 expected in mkvsubon.
    Box(dialog, 1084)->click();
    qobject_cast<QAbstractButton*>(FindControl(dialog, 1))->click();
    SettingsValues taken;
    dialog.apply(taken);
    EXPECT_EQ(taken.formats, kFormatSrt | kFormatMkv);
    EXPECT_EQ(taken.mkvsubon, 0);
    EXPECT_EQ(taken.dvdsubon, 1) << "the disc's choice stays";
}

TEST(OutputsDlg, ImageAndFolderGoTogetherAndTheLastOutputStays)
{
    SettingsValues values;
    values.formats = kFormatSst;
    COutputsDlg dialog(values);
    // One click sets two bits, as an image is made from the disc folder. Taking the folder away
    // below clears both again.
    Box(dialog, 1069)->click();
    EXPECT_EQ(Checked(dialog), kFormatSst | kFormatDvd | kFormatIso);
    EXPECT_TRUE(Field(dialog, 1070)->isEnabled());
    EXPECT_TRUE(Field(dialog, 1072)->isEnabled());
    Box(dialog, 1068)->click();
    EXPECT_EQ(Checked(dialog), kFormatSst) << "no image without its folder";
    Box(dialog, 1067)->click();
    EXPECT_TRUE(Field(dialog, 1070)->isEnabled()) << "the chapters use the scene gap";
    EXPECT_FALSE(Field(dialog, 1072)->isEnabled());
    // The script and the chapters are chosen here. This click leaves the chapters alone, and the
    // next one would leave nothing, so that box stays on.
    Box(dialog, 1060)->click();
    Box(dialog, 1067)->click();
    EXPECT_EQ(Checked(dialog), kFormatChapters) << "the last output stays";
}

TEST(OutputsDlg, OkHandsBackTheChoicesAndOptions)
{
    SettingsValues values;
    COutputsDlg dialog(values);
    // The default choice is the script alone, so this click makes it script and disc folder, and
    // opens the language field.
    Box(dialog, 1068)->click();
    Field(dialog, 1070)->setText(QStringLiteral("99999999"));
    Box(dialog, 1071)->click();
    Field(dialog, 1072)->setText(QStringLiteral("En"));
    qobject_cast<QAbstractButton*>(FindControl(dialog, 1))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    SettingsValues taken;
    dialog.apply(taken);
    EXPECT_EQ(taken.formats, kFormatSst | kFormatDvd);
    // 366 days of 86400 seconds are 31622400; the 99999999 typed above is cut to that.
    EXPECT_EQ(taken.scenegap, 366 * 24 * 60 * 60) << "at most a year";
    EXPECT_EQ(taken.dvdsubon, 0);
    // "En" comes back in small letters.
    EXPECT_EQ(taken.dvdlanguage, "en");

    COutputsDlg oneLetter(values);
    Field(oneLetter, 1072)->setText(QStringLiteral("e"));
    qobject_cast<QAbstractButton*>(FindControl(oneLetter, 1))->click();
    // taken still holds "en" from the first dialog, so the empty text shows that apply overwrites
    // an old language.
    oneLetter.apply(taken);
    EXPECT_EQ(taken.dvdlanguage, "") << "one letter is no language";
}

// The MP4's quality field is open only while the MP4 is chosen; what OK
// hands back is a rate factor H.264 takes.
TEST(OutputsDlg, Mp4QualityGoesWithTheMp4)
{
    SettingsValues values;
    values.mp4crf = 23;
    COutputsDlg dialog(values);
    EXPECT_EQ(Field(dialog, 1074)->text(), "23");
    EXPECT_FALSE(Field(dialog, 1074)->isEnabled());
    Box(dialog, 1065)->click();
    EXPECT_TRUE(Field(dialog, 1074)->isEnabled());
    EXPECT_TRUE(Field(dialog, 1070)->isEnabled()) << "the MP4's chapters use the scene gap";
    // setText is not held back by a validator, so the limit has to be applied to what the field
    // holds when OK hands it back.
    Field(dialog, 1074)->setText(QStringLiteral("99"));
    qobject_cast<QAbstractButton*>(FindControl(dialog, 1))->click();
    SettingsValues taken;
    dialog.apply(taken);
    EXPECT_EQ(taken.formats, kFormatSst | kFormatMp4);
    EXPECT_EQ(taken.mp4crf, 51) << "at most the worst quality";
}

TEST(OutputsDlg, LineNamesTheOutputsInTheirOrder)
{
    // The order of the names is fixed and does not follow the way the bits are combined.
    EXPECT_EQ(OutputsLine(kFormatVtt | kFormatSst | kFormatChapters), "sst, vtt, chapters");
    // The image brings its folder here too, and an empty choice below counts as the script, as in
    // the dialog.
    EXPECT_EQ(OutputsLine(kFormatIso), "dvd, iso");
    EXPECT_EQ(OutputsLine(0), "sst");
}
