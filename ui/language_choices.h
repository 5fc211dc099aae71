// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

// One entry of the appearance page's list of languages of names.
struct LanguageChoice {
    QString text;      // "Deutsch (German, de_DE)", in the window's language
    std::string name;  // the "locale" value it sets; empty for the user's own
};

// "Your language" first, then one entry per language QLocale has data for,
// in the order of their English names. A stored name that none of them
// carries (another territory, "C") gets an entry of its own after the first.
std::vector<LanguageChoice> LanguageChoices(const std::string& stored);

// The summary page's name of the stored language of names: "your language",
// "German (de_DE)", or the name as stored when it names no language ("C"),
// in the window's language.
QString LanguageOfNamesLine(const std::string& stored);
