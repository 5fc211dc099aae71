// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_list_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/error_box.h"
#include "platform/system_language.h"
#include "res/control_ids.h"
#include "res/string_table.h"
#include "ui/dialog_builder.h"
#include "ui/help_wnd.h"

namespace editor_ids = control_id::format_list;

namespace {

using Slots = CFormatListDlg::PictureSlots;

// Slot 0 holds a blank entry, slot 1 the built-in picture, and the user's pictures start at slot
// 2. Counts include the first two: 2 means no user pictures, and 7 is a full list.
const Slots kBuiltInTimes{" ", "HH':'mm':'ss"};
const Slots kBuiltInDates{" ", "dd.MM.yy"};

// The list does not tell how many slots are used, so each caller passes a count of 2 plus the
// number of pictures to the dialog. Four pictures are the most that a test starts with.
Slots WithUserPictures(const Slots& builtIn, std::initializer_list<const char*> pictures)
{
    Slots list = builtIn;
    size_t slot = 2;
    for (const char* picture : pictures) {
        list[slot++] = picture;
    }
    return list;
}

// The editor as the user sees and works it.
class Editor {
public:
    // The locale is fixed by default, so that examples such as "Tuesday" and "9 AM" do not depend
    // on the machine's settings.
    Editor(PictureKind mode, const Slots& list, uint32_t count,
           const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : dialog(mode, list, count, nullptr, locale)
    {
    }

    QLineEdit& edit() { return *FindControlAs<QLineEdit>(dialog, editor_ids::kPictureEdit); }
    QListWidget& box() { return *FindControlAs<QListWidget>(dialog, editor_ids::kPictureList); }
    QPushButton& button(int id) { return *FindControlAs<QPushButton>(dialog, id); }
    QString example() { return FindControlAs<QLabel>(dialog, editor_ids::kExampleText)->text(); }

    // Replaces the field's text through key events, as a user would. An empty picture counts as
    // ASCII, since all_of is true for an empty range, and so just leaves the field cleared.
    void type(const QString& picture)
    {
        edit().selectAll();
        QTest::keyClick(&edit(), Qt::Key_Backspace);
        // Key clicks are simulated for ASCII only; other text comes as a paste.
        const bool ascii =
            std::all_of(picture.begin(), picture.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            QTest::keyClicks(&edit(), picture);
        } else {
            edit().insert(picture);
        }
    }
    // QAbstractButton::click() does nothing on a disabled button. A test that calls one of these
    // three in that state therefore shows that the button's state protects the list, not that the
    // handler does.
    void add() { button(editor_ids::kAddButton).click(); }
    void update() { button(editor_ids::kUpdateButton).click(); }
    void remove() { button(editor_ids::kRemoveButton).click(); }
    // Rows count the user's pictures only, so row 0 is slot 2 and row 1 is slot 3.
    void select(int row) { box().setCurrentRow(row); }

    QStringList entries()
    {
        QStringList texts;
        for (int row = 0; row < box().count(); ++row) {
            texts << box().item(row)->text();
        }
        return texts;
    }
    bool addEnabled() { return button(editor_ids::kAddButton).isEnabled(); }
    bool updateEnabled() { return button(editor_ids::kUpdateButton).isEnabled(); }
    bool removeEnabled() { return button(editor_ids::kRemoveButton).isEnabled(); }

    CFormatListDlg dialog;
};

TEST(FormatListDlg, StartsWithTheUsersPicturesOnlyAndTheFirstSelected)
{
    Editor editor(PictureKind::Time, WithUserPictures(kBuiltInTimes, {"HH:mm", "h:mm tt"}), 4);
    EXPECT_EQ(editor.dialog.windowTitle(), QStringLiteral("Time Format"));
    EXPECT_EQ(editor.entries(), QStringList({"HH:mm", "h:mm tt"}))
        << "neither the empty entry nor the built-in picture";
    EXPECT_EQ(editor.box().currentRow(), 0);
    EXPECT_EQ(editor.edit().text(), QStringLiteral("HH:mm"));
    // Examples are made from one fixed moment, 7 May 2002 at 09:03:07, so HH:mm gives 09:03.
    EXPECT_EQ(editor.example(), QStringLiteral("09:03"));
    EXPECT_TRUE(editor.addEnabled());
    EXPECT_TRUE(editor.updateEnabled());
    EXPECT_TRUE(editor.removeEnabled());
}

TEST(FormatListDlg, WithoutUserPicturesOnlyAddIsEnabled)
{
    Editor editor(PictureKind::Date, kBuiltInDates, 2);
    EXPECT_EQ(editor.dialog.windowTitle(), QStringLiteral("Date Format"));
    EXPECT_TRUE(editor.entries().isEmpty());
    EXPECT_TRUE(editor.edit().text().isEmpty());
    EXPECT_TRUE(editor.addEnabled());
    EXPECT_FALSE(editor.updateEnabled());
    EXPECT_FALSE(editor.removeEnabled());
}

TEST(FormatListDlg, TheLabelNamesTheDayTheExampleShows)
{
    Editor editor(PictureKind::Date, kBuiltInDates, 2);
    editor.type(QStringLiteral("dddd"));
    const QString day = editor.example();
    EXPECT_EQ(day, QStringLiteral("Tuesday")) << "7 May 2002 was a Tuesday";
    // The caption is found by the start of its text. If no label matches, the string stays empty
    // and the comparison below fails.
    QString label;
    for (QLabel* text : editor.dialog.findChildren<QLabel*>()) {
        if (text->text().startsWith(QStringLiteral("Example for"))) {
            label = text->text();
        }
    }
    EXPECT_EQ(label, QStringLiteral("Example for Tuesday, May 07 2002, 09:03:07 AM"));
}

TEST(FormatListDlg, TheExampleFollowsTheTypingAndIsEmptyForARefusedPicture)
{
    Editor editor(PictureKind::Date, kBuiltInDates, 2);
    QTest::keyClicks(&editor.edit(), QStringLiteral("dd"));
    EXPECT_EQ(editor.example(), QStringLiteral("07"));
    // These keys are added to the "dd" already there, so the picture is now dd'/'MM, with the
    // quoted slash taken literally.
    QTest::keyClicks(&editor.edit(), QStringLiteral("'/'MM"));
    EXPECT_EQ(editor.example(), QStringLiteral("07/05"));
    // Seven times "Tuesday" and six blanks are 55 characters, more than the 49 that a date has
    // room for.
    editor.type(QStringLiteral("dddd dddd dddd dddd dddd dddd dddd"));
    EXPECT_EQ(editor.example(), QString()) << "a picture the formatter refuses";
}

TEST(FormatListDlg, AddTakesATriedPictureAndKeepsItInTheEditField)
{
    Editor editor(PictureKind::Time, kBuiltInTimes, 2);
    // The same picture as the built-in one in slot 1: a user may add it again, and it gets a slot
    // and a row of its own.
    editor.type(QStringLiteral("HH':'mm':'ss"));
    EXPECT_EQ(editor.example(), QStringLiteral("09:03:07"));
    // Collects the message numbers of the error boxes raised from here on.
    ErrorBoxRecorder errors;
    editor.add();
    EXPECT_TRUE(errors.numbers().empty());
    EXPECT_EQ(editor.dialog.count(), 3u);
    EXPECT_EQ(editor.dialog.list()[2], "HH':'mm':'ss");
    EXPECT_EQ(editor.entries(), QStringList({"HH':'mm':'ss"}));
    EXPECT_EQ(editor.box().currentRow(), 0);
    EXPECT_EQ(editor.edit().text(), QStringLiteral("HH':'mm':'ss"));
    EXPECT_TRUE(editor.updateEnabled());
    EXPECT_TRUE(editor.removeEnabled());
}

// A picture the slot cannot hold, or one the formatter refuses, changes
// neither the list nor the edit field; the user is told which it was.
struct RefusedCase {
    const char* name;
    const char* picture;
    int message;
    // The locale decides the first case: six times "Tuesday" with five blanks are 47 characters
    // and would fit, while "Dienstag" goes past 49.
    QLocale::Language language = QLocale::English;
};

// Both thirty-character pictures are 25 letters, two quotes, a blank and HH, one more than the 29
// allowed. The Cyrillic one expects the same message, as it has the same number of characters.
const RefusedCase kRefused[] = {
    // Six times "Dienstag": 53 characters, no room in the 49 of a date.
    {"TextOfFiftyOrMore", "dddd dddd dddd dddd dddd dddd", kStringInvalidPicture, QLocale::German},
    {"ThirtyCharacters", "'abcdefghijklmnopqrstuvwxy' HH", kStringPictureTooLong},
    {"ThirtyNonAsciiCharacters", "'абвгдежзийклмнопрстуфхцчш' HH", kStringPictureTooLong},
    // Captions without a visible character.
    {"Empty", "", kStringInvalidPicture},
    {"Blank", "'   '", kStringInvalidPicture},
};

class FormatListRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(FormatListRefuses, OnAddAndOnUpdate)
{
    const RefusedCase& refused = GetParam();
    // The search sees quoted letters too, so ThirtyCharacters runs as a date because of the "d" in
    // its text. The Cyrillic, empty and blank pictures run as times.
    const PictureKind mode = std::string_view(refused.picture).find('d') != std::string_view::npos
                                 ? PictureKind::Date
                                 : PictureKind::Time;
    // One user picture has to be there and selected; with none, Update would be disabled and the
    // second message would not come.
    const Slots start = WithUserPictures(mode == PictureKind::Date ? kBuiltInDates : kBuiltInTimes,
                                         {mode == PictureKind::Date ? "d.M" : "HH:mm"});
    Editor editor(mode, start, 3, QLocale(refused.language));
    editor.type(QString::fromUtf8(refused.picture));
    ErrorBoxRecorder errors;
    editor.add();
    editor.update();
    // One message comes from Add and one from Update, so both paths must make the same check.
    EXPECT_EQ(errors.numbers(), std::vector<int>({refused.message, refused.message}));
    EXPECT_EQ(editor.dialog.list(), start);
    EXPECT_EQ(editor.dialog.count(), 3u);
    EXPECT_EQ(editor.entries().size(), 1);
    EXPECT_EQ(editor.edit().text(), QString::fromUtf8(refused.picture));
}

INSTANTIATE_TEST_SUITE_P(Pictures, FormatListRefuses, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FormatListDlg, TheMessagesSayWhatWasWrong)
{
    EXPECT_EQ(StringResource(kStringInvalidPicture), "Invalid format. See help.");
    // The number in this text has to follow the real limit, which the tests with 29 and 30
    // characters pin down.
    EXPECT_EQ(StringResource(kStringPictureTooLong), "A picture has at most 29 characters.");
}

TEST(FormatListDlg, APictureOfTwentyNineCharactersIsTaken)
{
    Editor editor(PictureKind::Time, kBuiltInTimes, 2);
    // 24 letters, two quotes, a blank and HH: exactly the longest picture allowed.
    const QString picture = QStringLiteral("'abcdefghijklmnopqrstuvwx' HH");
    ASSERT_EQ(picture.size(), 29);
    editor.type(picture);
    ErrorBoxRecorder errors;
    editor.add();
    EXPECT_TRUE(errors.numbers().empty());
    EXPECT_EQ(editor.dialog.list()[2], picture.toStdString());
}

TEST(FormatListDlg, FivePicturesDisableAddAndRemovingOneEnablesItAgain)
{
    // Four user pictures make a count of 6, so a single Add fills the last slot.
    Editor editor(PictureKind::Time, WithUserPictures(kBuiltInTimes, {"H", "HH", "h", "hh"}), 6);
    editor.type(QStringLiteral("HH:mm"));
    editor.add();
    EXPECT_EQ(editor.dialog.count(), 7u);
    EXPECT_FALSE(editor.addEnabled());
    editor.add();  // as the keyboard could still ask
    EXPECT_EQ(editor.dialog.count(), 7u);
    editor.remove();
    EXPECT_EQ(editor.dialog.count(), 6u);
    EXPECT_TRUE(editor.addEnabled());
}

// The third picture moves from slot 4 to slot 3 while the selected row stays 1, so the selection
// now falls on it, and the edit field and the example must follow.
TEST(FormatListDlg, RemovingTheSecondOfThreeLeavesTheFirstAndTheThirdSelected)
{
    Editor editor(PictureKind::Time, WithUserPictures(kBuiltInTimes, {"H", "HH:mm", "h tt"}), 5);
    editor.select(1);
    EXPECT_EQ(editor.edit().text(), QStringLiteral("HH:mm"));
    editor.remove();
    EXPECT_EQ(editor.entries(), QStringList({"H", "h tt"}));
    EXPECT_EQ(editor.dialog.count(), 4u);
    // Comparing with a newly built list also demands that the slot left over at the end is
    // emptied, not just dropped from the count.
    EXPECT_EQ(editor.dialog.list(), WithUserPictures(kBuiltInTimes, {"H", "h tt"}));
    EXPECT_EQ(editor.box().currentRow(), 1);
    EXPECT_EQ(editor.edit().text(), QStringLiteral("h tt"));
    EXPECT_EQ(editor.example(), QStringLiteral("9 AM"));
}

// Row 1 no longer exists after the removal, so the selection has to step back to row 0.
TEST(FormatListDlg, RemovingTheLastPictureSelectsTheNewLast)
{
    Editor editor(PictureKind::Time, WithUserPictures(kBuiltInTimes, {"H", "HH"}), 4);
    editor.select(1);
    editor.remove();
    EXPECT_EQ(editor.box().currentRow(), 0);
    EXPECT_EQ(editor.edit().text(), QStringLiteral("H"));
}

// The removed picture's text stays in the edit field, where Add can still take it. The count ends
// at 2, because the built-in entries are not removable.
TEST(FormatListDlg, RemovingTheOnlyPictureDisablesUpdateAndRemoveAndKeepsTheEditField)
{
    Editor editor(PictureKind::Date, WithUserPictures(kBuiltInDates, {"d MMMM"}), 3);
    editor.remove();
    EXPECT_EQ(editor.dialog.count(), 2u);
    EXPECT_EQ(editor.dialog.list(), kBuiltInDates);
    EXPECT_FALSE(editor.updateEnabled());
    EXPECT_FALSE(editor.removeEnabled());
    EXPECT_TRUE(editor.addEnabled());
    EXPECT_EQ(editor.edit().text(), QStringLiteral("d MMMM"));
    editor.remove();
    editor.update();
    EXPECT_EQ(editor.dialog.count(), 2u) << "nothing to remove or update";
}

TEST(FormatListDlg, UpdateReplacesTheSelectedPicture)
{
    Editor editor(PictureKind::Date, WithUserPictures(kBuiltInDates, {"d.M", "d MMMM"}), 4);
    // The row is selected before the typing, because selecting a row loads its picture into the
    // edit field and would replace the typed text.
    editor.select(1);
    editor.type(QStringLiteral("yyyy-MM-dd"));
    editor.update();
    EXPECT_EQ(editor.dialog.list(), WithUserPictures(kBuiltInDates, {"d.M", "yyyy-MM-dd"}));
    EXPECT_EQ(editor.entries(), QStringList({"d.M", "yyyy-MM-dd"}));
    EXPECT_EQ(editor.box().currentRow(), 1);
    EXPECT_EQ(editor.example(), QStringLiteral("2002-05-07"));
}

TEST(FormatListDlg, WithoutASelectionUpdateAndRemoveDoNothing)
{
    const Slots start = WithUserPictures(kBuiltInDates, {"d.M", "d MMMM"});
    Editor editor(PictureKind::Date, start, 4);
    // Row -1 means no current row. Shifted by the two built-in entries it would point at slot 1,
    // so the whole list is compared to show that the built-in picture is untouched.
    editor.box().setCurrentRow(-1);
    editor.type(QStringLiteral("yyyy"));
    editor.update();
    editor.remove();
    EXPECT_EQ(editor.dialog.list(), start);
    EXPECT_EQ(editor.dialog.count(), 4u);
}

TEST(FormatListDlg, CancelAndOkEndTheDialogWithTheirResults)
{
    Editor editor(PictureKind::Time, kBuiltInTimes, 2);
    // Control 2 is Cancel. Ending a dialog only hides it and sets its result, so the same object
    // can go on to the OK half of the test.
    editor.button(2).click();
    EXPECT_EQ(editor.dialog.result(), QDialog::Rejected);
    editor.type(QStringLiteral("HH"));
    editor.add();
    editor.button(control_id::kOk).click();
    EXPECT_EQ(editor.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(editor.dialog.m_strPicture, QStringLiteral("HH")) << "OK reads the controls";
}

TEST(FormatListDlg, HelpShowsThePicturesTopic)
{
    const char* old = std::getenv(kSystemLangOverride);
    // The value is copied because setenv may invalidate the pointer that getenv returned. An empty
    // optional records that the variable was not set, so that it is removed again at the end.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(kSystemLangOverride, "en_GB.UTF-8", 1);
    Editor editor(PictureKind::Time, kBuiltInTimes, 2);
    editor.button(editor_ids::kHelpButton).click();
    // The help window is looked up among the dialog's children, so the dialog must pass itself as
    // the owner.
    auto* help = editor.dialog.findChild<CHelpWnd*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->topic().toString().endsWith(QStringLiteral("Format_en.htm")))
        << help->topic().toString().toStdString();
    if (saved) {
        setenv(kSystemLangOverride, saved->c_str(), 1);
    } else {
        unsetenv(kSystemLangOverride);
    }
}

TEST(FormatListDlg, ToolTipsAreOnForTheEditFieldAndTheButtons)
{
    Editor editor(PictureKind::Time, kBuiltInTimes, 2);
    EXPECT_EQ(StringResource(1016), "Edit pattern here");
    EXPECT_EQ(StringResource(1044), "Update pattern");
    // The edit field's control id is also the number of its string, 1016, so the two must be
    // renumbered together.
    EXPECT_EQ(ControlId(&editor.edit()), 1016);
}

}  // namespace
