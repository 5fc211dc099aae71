// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "ui/ui_translations.h"

namespace window_test {

// The Russian translation the program installed at start (the user's LANG);
// a test empties it to make the same window in English, then calls
// SpeakRussian() again.
std::optional<CTranslations>& WindowTranslation();
void SpeakRussian();

}  // namespace window_test
