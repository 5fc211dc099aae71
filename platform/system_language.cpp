// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

// Windows language ids of the POSIX locales. An entry with an empty territory
// is the language's default; a modifier names the script where the language
// is written in more than one (glibc's "uz_UZ" is Latin, "uz_UZ@cyrillic" not).
struct LanguageIdEntry {
    // This and the two fields below are matched without regard to case. The views point at string
    // literals, so a row stays valid for the whole run.
    std::string_view language;
    std::string_view territory;
    std::string_view modifier;
    uint16_t id;
};

// The order of the rows does not matter: FindEntry needs all three names to match, and no
// combination occurs twice. No row has both a territory and a modifier, so a locale with both is
// found only after one of them has been dropped.
constexpr LanguageIdEntry kLanguageIds[] = {
    {"af", "", "", 0x0436},         {"am", "", "", 0x045E},      {"ar", "", "", 0x0401},
    {"ar", "EG", "", 0x0C01},       {"az", "", "", 0x042C},      {"az", "", "cyrillic", 0x082C},
    {"be", "", "", 0x0423},         {"bg", "", "", 0x0402},      {"bn", "", "", 0x0445},
    {"bn", "BD", "", 0x0845},       {"bs", "", "", 0x141A},      {"ca", "", "", 0x0403},
    {"cs", "", "", 0x0405},         {"cy", "", "", 0x0452},      {"da", "", "", 0x0406},
    {"de", "", "", 0x0407},         {"de", "AT", "", 0x0C07},    {"de", "CH", "", 0x0807},
    {"de", "LI", "", 0x1407},       {"de", "LU", "", 0x1007},    {"el", "", "", 0x0408},
    {"en", "", "", 0x0409},         {"en", "AU", "", 0x0C09},    {"en", "CA", "", 0x1009},
    {"en", "GB", "", 0x0809},       {"en", "IE", "", 0x1809},    {"en", "IN", "", 0x4009},
    {"en", "NZ", "", 0x1409},       {"en", "ZA", "", 0x1C09},    {"es", "", "", 0x0C0A},
    {"es", "AR", "", 0x2C0A},       {"es", "CL", "", 0x340A},    {"es", "CO", "", 0x240A},
    {"es", "MX", "", 0x080A},       {"es", "US", "", 0x540A},    {"et", "", "", 0x0425},
    {"eu", "", "", 0x042D},         {"fa", "", "", 0x0429},      {"fi", "", "", 0x040B},
    {"fr", "", "", 0x040C},         {"fr", "BE", "", 0x080C},    {"fr", "CA", "", 0x0C0C},
    {"fr", "CH", "", 0x100C},       {"fr", "LU", "", 0x140C},    {"ga", "", "", 0x083C},
    {"gl", "", "", 0x0456},         {"gu", "", "", 0x0447},      {"he", "", "", 0x040D},
    {"hi", "", "", 0x0439},         {"hr", "", "", 0x041A},      {"hu", "", "", 0x040E},
    {"hy", "", "", 0x042B},         {"id", "", "", 0x0421},      {"is", "", "", 0x040F},
    {"it", "", "", 0x0410},         {"it", "CH", "", 0x0810},    {"ja", "", "", 0x0411},
    {"ka", "", "", 0x0437},         {"kk", "", "", 0x043F},      {"km", "", "", 0x0453},
    {"kn", "", "", 0x044B},         {"ko", "", "", 0x0412},      {"ky", "", "", 0x0440},
    {"lo", "", "", 0x0454},         {"lt", "", "", 0x0427},      {"lv", "", "", 0x0426},
    {"mk", "", "", 0x042F},         {"ml", "", "", 0x044C},      {"mn", "", "", 0x0450},
    {"mr", "", "", 0x044E},         {"ms", "", "", 0x043E},      {"mt", "", "", 0x043A},
    {"nb", "", "", 0x0414},         {"ne", "", "", 0x0461},      {"nl", "", "", 0x0413},
    {"nl", "BE", "", 0x0813},       {"nn", "", "", 0x0814},      {"no", "", "", 0x0414},
    {"pa", "", "", 0x0446},         {"pl", "", "", 0x0415},      {"pt", "", "", 0x0416},
    {"pt", "PT", "", 0x0816},       {"ro", "", "", 0x0418},      {"ru", "", "", 0x0419},
    {"sk", "", "", 0x041B},         {"sl", "", "", 0x0424},      {"sq", "", "", 0x041C},
    {"sr", "", "", 0x281A},         {"sr", "", "latin", 0x241A}, {"sv", "", "", 0x041D},
    {"sv", "FI", "", 0x081D},       {"sw", "", "", 0x0441},      {"ta", "", "", 0x0449},
    {"te", "", "", 0x044A},         {"tg", "", "", 0x0428},      {"th", "", "", 0x041E},
    {"tk", "", "", 0x0442},         {"tr", "", "", 0x041F},      {"tt", "", "", 0x0444},
    {"uk", "", "", 0x0422},         {"ur", "", "", 0x0420},      {"uz", "", "", 0x0443},
    {"uz", "", "cyrillic", 0x0843}, {"vi", "", "", 0x042A},      {"zh", "", "", 0x0804},
    {"zh", "HK", "", 0x0C04},       {"zh", "MO", "", 0x1404},    {"zh", "SG", "", 0x1004},
    {"zh", "TW", "", 0x0404},
};

constexpr uint16_t kEnglishUnitedStates = 0x0409;

// A locale file is a few lines; anything longer is not one.
constexpr std::streamsize kMaxLocaleFileBytes = 64 * 1024;

// The four-iterator std::equal also compares the lengths, so an empty name equals only another
// empty one and never serves as a prefix or wildcard.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, which a plain char above 0x7F
        // may be, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Views into the name given to SplitLocaleName, valid only as long as that text. A part the name
// lacks stays empty.
struct LocaleParts {
    std::string_view language, territory, modifier;
};

// language[_territory][.codeset][@modifier]
LocaleParts SplitLocaleName(std::string_view name)
{
    LocaleParts parts;
    // The modifier comes last in the name, so it is taken off first; cutting at the dot before
    // that would lose the "@cyrillic" of "uz_UZ.UTF-8@cyrillic".
    if (const auto at = name.find('@'); at != std::string_view::npos) {
        parts.modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    // Without a dot find answers npos, and substr then keeps the whole name.
    name = name.substr(0, name.find('.'));
    if (const auto at = name.find('_'); at != std::string_view::npos) {
        parts.territory = name.substr(at + 1);
        name = name.substr(0, at);
    }
    parts.language = name;
    return parts;
}

// Takes only the language from parts; territory and modifier are passed separately so that the
// caller can blank either one for a broader search. The answer points into the static table, or is
// null.
const LanguageIdEntry* FindEntry(const LocaleParts& parts, std::string_view territory,
                                 std::string_view modifier)
{
    for (const LanguageIdEntry& entry : kLanguageIds) {
        if (EqualNoCase(entry.language, parts.language) &&
            EqualNoCase(entry.territory, territory) && EqualNoCase(entry.modifier, modifier)) {
            return &entry;
        }
    }
    return nullptr;
}

// The carriage return is included because lines are split at the line feed alone, which leaves one
// at the end of a CRLF line.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string_view Unquote(std::string_view value)
{
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The LANG value of one line of a locale file, or an empty view.
std::string_view LangOfLine(std::string_view line)
{
    line = Trim(line);
    if (line.starts_with("export ")) {
        line = Trim(line.substr(7));
    }
    // The equals sign is part of the match, so "LANGUAGE=" and "LC_ALL=" lines are passed over, as
    // is a commented-out "#LANG=".
    if (!line.starts_with("LANG=")) {
        return {};
    }
    return Unquote(Trim(line.substr(5)));
}

}  // namespace

std::optional<uint16_t> LanguageIdFromLocaleName(std::string_view localeName)
{
    if (localeName == "C" || localeName.starts_with("C.") || localeName == "POSIX") {
        return kEnglishUnitedStates;
    }
    // "de_AT@euro" fails with the modifier, both with and without its territory, then matches
    // "de", "AT" and gives 0x0C07. "uz_UZ@cyrillic" matches at the second try, without the
    // territory, and gives 0x0843: a known modifier outweighs the territory.
    const LocaleParts parts = SplitLocaleName(localeName);
    // Most specific first; a modifier we do not know (such as "@euro") does
    // not change the language.
    for (const auto& [territory, modifier] :
         std::array<std::pair<std::string_view, std::string_view>, 4>{{
             {parts.territory, parts.modifier},
             {"", parts.modifier},
             {parts.territory, ""},
             {"", ""},
         }}) {
        if (const LanguageIdEntry* entry = FindEntry(parts, territory, modifier)) {
            return entry->id;
        }
    }
    // An empty name ends here too, since no row has an empty language.
    return std::nullopt;
}

std::optional<std::string> ReadLangFromLocaleFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string contents(static_cast<size_t>(kMaxLocaleFileBytes), '\0');
    in.read(contents.data(), kMaxLocaleFileBytes);
    // A file shorter than the buffer leaves the stream in a failed state, which is expected;
    // gcount tells how much was really read.
    contents.resize(static_cast<size_t>(in.gcount()));

    std::optional<std::string> lang;
    std::string_view rest = contents;
    while (!rest.empty()) {
        // The last line may lack a line feed: npos is then brought down to the size, and the same
        // limit below keeps remove_prefix within the text.
        const auto end = std::min(rest.find('\n'), rest.size());
        // The last assignment wins, as when the shell reads the file.
        if (const std::string_view value = LangOfLine(rest.substr(0, end)); !value.empty()) {
            // Copied, because the view points into contents, which ends with this function. An
            // empty "LANG=" does not undo an earlier value.
            lang = std::string(value);
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lang;
}

std::optional<uint16_t> SystemDefaultLanguageId()
{
    // Once the variable is set, its answer is final: an empty or unknown name gives none, and the
    // files are not consulted.
    if (const char* stood = std::getenv(kSystemLangOverride)) {
        return LanguageIdFromLocaleName(stood);
    }
    for (const char* file : {"/etc/default/locale", "/etc/locale.conf"}) {
        // The first file with a LANG value decides, even when that language has no id in the
        // table; the second is read only when the first is unreadable or gives no value.
        if (const auto lang = ReadLangFromLocaleFile(file)) {
            return LanguageIdFromLocaleName(*lang);
        }
    }
    return std::nullopt;
}
