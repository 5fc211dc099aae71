// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/gregorian_era.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

QString GregorianEraName(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // The full tag keeps the script where a language is written in two
    // (Serbian in Latin or Cyrillic letters).
    icu::Locale icuLocale = icu::Locale::forLanguageTag(locale.bcp47Name().toStdString(), status);
    // Pin the calendar: a locale whose usual calendar is another (Thai
    // Buddhist) would otherwise name that calendar's era beside a Gregorian year.
    icuLocale.setKeywordValue("calendar", "gregorian", status);
    const icu::DateFormatSymbols symbols(icuLocale, status);
    if (U_FAILURE(status)) {
        return QStringLiteral("AD");
    }
    int32_t count = 0;
    const icu::UnicodeString* eras = symbols.getEras(count);
    constexpr int32_t kCommonEra = 1;  // index 0 is the era before year 1
    if (eras == nullptr || count <= kCommonEra) {
        return QStringLiteral("AD");
    }
    const icu::UnicodeString& era = eras[kCommonEra];
    return QString::fromUtf16(era.getBuffer(), era.length());
}
