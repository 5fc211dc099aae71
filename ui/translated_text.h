// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The texts of res/ in the user's language, looked up under the contexts
// their tables mark them with (res/translatable.h). Without a translation
// installed each is its English text.

// The translation context of the string table.
inline constexpr const char* kStringTableContext = "StringTable";

// text, marked in context, in the user's language.
QString TranslatedText(std::string_view context, std::string_view text);

// The string table's entry id in the user's language; empty when the table
// has none.
QString TableText(int id);

// An error box's text, filled in from the English text of entry stringId,
// in the user's language: the values that filled the English text's
// placeholders ("%s", "%d") fill the translation's in the same order, and
// what follows the entry's text (a line naming the file) stays as it is. A
// text that does not begin with the entry's English text is shown as it is.
QString TranslatedErrorText(int stringId, const std::string& english);
