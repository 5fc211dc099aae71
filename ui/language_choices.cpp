// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language_choices.h"

#include <QLocale>
#include <algorithm>

namespace {

QString TextOf(const QLocale& locale, const QString& name)
{
    const QString english = QLocale::languageToString(locale.language());
    const QString native = locale.nativeLanguageName();
    if (native.isEmpty() || native == english) {
        return QStringLiteral("%1 (%2)").arg(english, name);
    }
    return QStringLiteral("%1 (%2, %3)").arg(native, english, name);
}

}  // namespace

std::vector<LanguageChoice> LanguageChoices(const std::string& stored)
{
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
        return QString::localeAwareCompare(a.text.section(QLatin1Char('('), -1),
                                           b.text.section(QLatin1Char('('), -1)) < 0;
    });
    std::vector<LanguageChoice> choices{{QStringLiteral("Your language"), std::string()}};
    const bool listed = stored.empty() || std::any_of(languages.begin(), languages.end(),
                                                      [&](const auto& c) { return c.name == stored; });
    if (!listed) {
        const QString name = QString::fromStdString(stored);
        const QLocale locale(name);
        choices.push_back(
            {locale.language() == QLocale::C ? name : TextOf(locale, name), stored});
    }
    choices.insert(choices.end(), languages.begin(), languages.end());
    return choices;
}
