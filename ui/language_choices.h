// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

// One entry of the appearance page's list of languages of names.
struct LanguageChoice {
    QString text;      // "Deutsch (German, de_DE)"
    std::string name;  // the "locale" value it sets; empty for the user's own
};

// "Your language" first, then one entry per language QLocale has data for,
// in the order of their English names. A stored name that none of them
// carries (another territory, "C") gets an entry of its own after the first.
std::vector<LanguageChoice> LanguageChoices(const std::string& stored);
