// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language_choices.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

#include "settings/clock_choices.h"

namespace {

// The language the window speaks, as the code its translation gives.
QString WindowLanguage()
{
    // Without a loaded translation the source text "en" itself comes back, which selects the
    // English branch below.
    return QCoreApplication::translate(
        "LanguageChoices", "en",
        "The code of this translation's language: the list names every language in it");
}

// The language of locale named in the window's language: QLocale knows the
// English names only, ICU the others.
QString NameInWindowLanguage(const QLocale& locale, const QString& name)
{
    const QString window = WindowLanguage();
    if (window == QLatin1String("en")) {
        return QLocale::languageToString(locale.language());
    }
    icu::UnicodeString shown;
    // The temporary strings live until the end of this statement, so both c_str() pointers stay
    // valid during the call.
    icu::Locale(name.toStdString().c_str())
        .getDisplayLanguage(icu::Locale(window.toStdString().c_str()), shown);
    std::string text;
    shown.toUTF8String(text);
    // An empty result from ICU falls back to Qt's English name, so the entry still names its
    // language.
    return text.empty() ? QLocale::languageToString(locale.language())
                        : QString::fromStdString(text);
}

// Drops the native name when it would only repeat the window's: de_DE gives "Deutsch (German,
// de_DE)" in an English window but "Deutsch (de_DE)" in a German one.
QString TextOf(const QLocale& locale, const QString& name)
{
    const QString known = NameInWindowLanguage(locale, name);
    const QString native = locale.nativeLanguageName();
    if (native.isEmpty() || native == known) {
        return QStringLiteral("%1 (%2)").arg(known, name);
    }
    return QStringLiteral("%1 (%2, %3)").arg(native, known, name);
}

}  // namespace

std::vector<LanguageChoice> LanguageChoices(const std::string& stored)
{
    // Kept apart from the final list so that sorting can't move the fixed first entry or the
    // stored one.
    std::vector<LanguageChoice> languages;
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        const QLocale locale(static_cast<QLocale::Language>(language));
        if (locale.language() != language) {
            continue;  // QLocale has no data for it and fell back to another
        }
        const QString name = locale.name();
        languages.push_back({TextOf(locale, name), name.toStdString()});
    }
    std::sort(languages.begin(), languages.end(), [](const auto& a, const auto& b) {
        // The sort key is what follows the last "(": "Deutsch (German, de_DE)" is compared as
        // "German, de_DE)", not under its native name.
        return QString::localeAwareCompare(a.text.section(QLatin1Char('('), -1),
                                           b.text.section(QLatin1Char('('), -1)) < 0;
    });
    std::vector<LanguageChoice> choices{
        {QCoreApplication::translate("LanguageChoices", "Your language"), std::string()}};
    // The match is on the exact name: a stored "de" differs from the listed "de_DE" and so gets
    // its own entry. An empty name is already covered by the first entry.
    const bool listed = stored.empty() || std::any_of(languages.begin(), languages.end(),
                                                      [&](const auto& c) { return c.name == stored; });
    if (!listed) {
        const QString name = QString::fromStdString(stored);
        const QLocale locale(name);
        // The C locale has no language to describe, so the stored name is shown bare; either way
        // the entry carries the stored value unchanged.
        choices.push_back(
            {locale.language() == QLocale::C ? name : TextOf(locale, name), stored});
    }
    choices.insert(choices.end(), languages.begin(), languages.end());
    return choices;
}

QString LanguageOfNamesLine(const std::string& stored)
{
    // The caption's own rule (settings/clock_choices.h): a name QLocale does
    // not know stands for the user's language.
    if (stored.empty() || !IsKnownLocaleName(stored)) {
        return QCoreApplication::translate("LanguageChoices", "your language");
    }
    const QString name = QString::fromStdString(stored);
    const QLocale locale(name);
    // A name can pass the check above and still give the C locale, as "C" itself does.
    if (locale.language() == QLocale::C) {
        return name;
    }
    return QStringLiteral("%1 (%2)").arg(NameInWindowLanguage(locale, name), name);
}
