// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <map>

namespace {

QStringList LanguagesOf(const std::map<std::string, QString>& environment)
{
    return UserLanguages([&environment](const char* variable) {
        const auto found = environment.find(variable);
        return found == environment.end() ? QString() : found->second;
    });
}

}  // namespace

// The C library's order: LANGUAGE's list first, then the first set of
// LC_ALL, LC_MESSAGES and LANG; codesets and modifiers dropped.
TEST(UserLanguages, FollowTheCLibrarysOrder)
{
    const struct {
        const char* name;
        std::map<std::string, QString> environment;
        QStringList expected;
    } rows[] = {
        {"nothing set", {}, {}},
        {"LANG alone", {{"LANG", "ru_RU.UTF-8"}}, {"ru_RU"}},
        {"LC_MESSAGES before LANG",
         {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}},
         {"ru_RU"}},
        {"LC_ALL before both",
         {{"LANG", "de_DE"}, {"LC_MESSAGES", "en_GB"}, {"LC_ALL", "ru_UA.UTF-8@euro"}},
         {"ru_UA"}},
        {"LANGUAGE's list first",
         {{"LANGUAGE", "uk:ru::en"}, {"LANG", "de_DE.UTF-8"}},
         {"uk", "ru", "en", "de_DE"}},
        {"empty values are not set", {{"LC_ALL", ""}, {"LANG", "ru_RU"}}, {"ru_RU"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LanguagesOf(row.environment), row.expected) << row.name;
    }
}

// The first language the program has wins; English or C before it keeps
// the window in English, whatever comes after.
TEST(CTranslations, TakeTheFirstLanguageTheProgramHas)
{
    const QStringList folders = {QStringLiteral("/nonexistent"),
                                 QStringLiteral(ORLECTO_TRANSLATIONS_DIR)};
    const struct {
        const char* name;
        QStringList languages;
        QString expected;
    } rows[] = {
        {"Russian", {"ru_RU"}, "ru_RU"},
        {"a language without a translation, then Russian", {"de_DE", "ru"}, "ru_RU"},
        {"English first", {"en_US", "ru_RU"}, ""},
        {"C", {"C", "ru_RU"}, ""},
        {"none", {}, ""},
    };
    for (const auto& row : rows) {
        const CTranslations translations(row.languages, folders);
        EXPECT_EQ(translations.language(), row.expected) << row.name;
        EXPECT_EQ(QCoreApplication::translate("CMainDlg", "E&xit"),
                  row.expected.isEmpty() ? QStringLiteral("E&xit") : QStringLiteral("Вы&ход"))
            << row.name;
    }
    EXPECT_EQ(QCoreApplication::translate("CMainDlg", "E&xit"), QStringLiteral("E&xit"))
        << "a translation is removed with its owner";
}

// Installed, the program is in bin/ beside share/; in a build tree its
// folder is beside translations/.
TEST(ProgramTranslationFolders, TheInstalledFolderThenTheBuildTrees)
{
    const QStringList folders = ProgramTranslationFolders();
    ASSERT_EQ(folders.size(), 2);
    const QString program = QCoreApplication::applicationDirPath();
    EXPECT_EQ(folders[0],
              QDir::cleanPath(program + QStringLiteral("/../share/orlecto/translations")));
    EXPECT_EQ(folders[1], QDir::cleanPath(program + QStringLiteral("/../translations")));
}
