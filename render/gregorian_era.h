// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

// The abbreviated name of the present era of the Gregorian calendar in the
// language of locale ("AD", Russian "н. э."). QLocale has no era names, so
// they come from ICU, the same CLDR data Qt's own names come from.
QString GregorianEraName(const QLocale& locale);
