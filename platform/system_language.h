// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The system's default language, as a Windows language id (0x0419 Russian,
// 0x0409 English (United States), ...), the numbers the help rule is written
// in. It is the machine-wide LANG of /etc/default/locale (Debian) or
// /etc/locale.conf (systemd), not the user's own LANG: the help follows the
// system, whoever is logged in.

// Environment variable that, when set, stands for the system's LANG (tests,
// machines whose locale files are elsewhere). Set but empty: no language.
inline constexpr const char* kSystemLangOverride = "ORLECTO_SYSTEM_LANG";

// The language id of the system default locale, or none when it cannot be read
// or names a language without a Windows id here.
std::optional<uint16_t> SystemDefaultLanguageId();

// The value of the LANG line of a locale file ("LANG=ru_RU.UTF-8", quotes
// allowed), or none when the file cannot be read or has no LANG.
std::optional<std::string> ReadLangFromLocaleFile(const std::filesystem::path& file);

// The Windows language id of a POSIX locale name such as "uz_UZ.UTF-8@cyrillic"
// (language, then optional _territory, .codeset and @modifier), or none.
std::optional<uint16_t> LanguageIdFromLocaleName(std::string_view localeName);
