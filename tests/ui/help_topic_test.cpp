// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_topic.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/system_language.h"
#include "render/picture_elements.h"
#include "ui/help_wnd.h"

namespace {

// The system language for one test; the previous one comes back afterwards.
class SystemLang {
public:
    // Keeps a copy of the old value, since setenv may invalidate the pointer from getenv.
    explicit SystemLang(const char* lang)
    {
        if (const char* old = std::getenv(kSystemLangOverride)) {
            m_old = old;
        }
        setenv(kSystemLangOverride, lang, 1);
    }
    // A variable that was not set is removed again, because a variable set to an empty string is a
    // different state.
    ~SystemLang()
    {
        if (m_old) {
            setenv(kSystemLangOverride, m_old->c_str(), 1);
        } else {
            unsetenv(kSystemLangOverride);
        }
    }

private:
    // Empty when the variable was not set before.
    std::optional<std::string> m_old;
};

struct LanguageCase {
    const char* name;
    const char* lang;
    // True when the pages without the "_en" suffix are expected.
    bool russianPages;
};

// Russian is not the only language that gets the Russian pages. For Uzbek the script decides: the
// two rows differ only in the "@cyrillic" modifier.
const LanguageCase kLanguages[] = {
    {"Russian", "ru_RU.UTF-8", true},     {"Ukrainian", "uk_UA.UTF-8", true},
    {"Belarusian", "be_BY.UTF-8", true},  {"AzeriLatin", "az_AZ.UTF-8", true},
    {"Kazakh", "kk_KZ.UTF-8", true},      {"Kyrgyz", "ky_KG.UTF-8", true},
    {"Tatar", "tt_RU.UTF-8", true},       {"UzbekCyrillic", "uz_UZ.UTF-8@cyrillic", true},
    {"UzbekLatin", "uz_UZ.UTF-8", false}, {"English", "en_US.UTF-8", false},
    {"German", "de_DE.UTF-8", false},     {"Unreadable", "", false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LanguageCase; without it a failure would print the struct's raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << '"' << c.lang << '"';
}

class HelpLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(HelpLanguage, ChoosesThePagesOfTheSystemLanguage)
{
    // Every case runs in one process if the tests are run together, so the language has to be read
    // at each call and not remembered from the first.
    SystemLang system(GetParam().lang);
    EXPECT_EQ(UseNonEnglishHelp(), GetParam().russianPages);
    const bool russian = GetParam().russianPages;
    EXPECT_EQ(HelpTopicPage(kHelpMain), russian ? "Orlecto.htm" : "Orlecto_en.htm");
    EXPECT_EQ(HelpTopicPage(kHelpFormat), russian ? "Format.htm" : "Format_en.htm");
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpLanguage, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HelpTopic, TheUsersOwnLanguageDoesNotCount)
{
    // Asked separately because qgetenv returns an empty array both for a missing and for an empty
    // variable.
    const bool hadLang = qEnvironmentVariableIsSet("LANG");
    const QByteArray userLang = qgetenv("LANG");
    qputenv("LANG", "ru_RU.UTF-8");
    SystemLang system("en_GB.UTF-8");
    EXPECT_FALSE(UseNonEnglishHelp());
    if (hadLang) {
        qputenv("LANG", userLang);
    } else {
        qunsetenv("LANG");
    }
}

TEST(HelpTopic, OpensTheTopicInTheOwnersHelpWindowAndReusesIt)
{
    SystemLang system("ru_RU.UTF-8");
    QWidget owner;
    CHelpWnd* help = ShowHelpTopic(&owner, kHelpFormat);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->topic(), QUrl(QStringLiteral("qrc:/help/Format.htm")));
    // Looks at the text shown, since a correct topic address alone does not prove that the page
    // was loaded.
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Форматы даты и времени")));

    EXPECT_EQ(ShowHelpTopic(&owner, kHelpMain), help) << "one help window per owner";
    EXPECT_EQ(help->topic(), QUrl(QStringLiteral("qrc:/help/Orlecto.htm")));
}

TEST(HelpTopic, WithoutOwnerTheProgramKeepsOneHelpWindow)
{
    SystemLang system("de_DE.UTF-8");
    CHelpWnd* help = ShowHelpTopic(nullptr, kHelpMain);
    EXPECT_EQ(help->topic(), QUrl(QStringLiteral("qrc:/help/Orlecto_en.htm")));
    EXPECT_EQ(ShowHelpTopic(nullptr, kHelpFormat), help);
    // There is no owner to destroy this window, so the test does it; otherwise it would still be
    // there for a later call without an owner.
    delete help;
}

// Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. If the page does
// not open, the text is empty and the callers' own checks fail too.
QString PageText(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Each href is taken as a file name under :/help/, so a web address or a link to an anchor within
// a page would fail here.
TEST(HelpPages, EveryLinkLeadsToAPageOfTheProgram)
{
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    for (const char* page : {"Orlecto.htm", "Orlecto_en.htm", "Format.htm", "Format_en.htm"}) {
        const QString text = PageText(QString::fromLatin1(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page;
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target))
                << page << " links to " << target.toStdString();
        }
    }
}

// The rows are matched as exact markup, so an attribute or a blank inside these tags breaks the
// test. A new entry in kPictureElements needs its row in both pages.
TEST(HelpPages, ThePicturePagesNameEveryElementTheFormatterTakes)
{
    for (const char* page : {"Format.htm", "Format_en.htm"}) {
        const QString text = PageText(QString::fromLatin1(page));
        for (const PictureElement& element : kPictureElements) {
            // The length is passed along, so the code need not end in a zero byte.
            const QString code = QString::fromLatin1(element.code.data(), element.code.size());
            EXPECT_TRUE(text.contains(QStringLiteral("<tr><td><code>%1</code></td>").arg(code)))
                << page << " lacks " << element.code;
        }
    }
}

}  // namespace
