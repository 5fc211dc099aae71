// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock_choices_line.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/clock_text.h"
#include "settings/choices.h"
#include "settings/clock_choices.h"

// Puts the clock settings into words: ClockChoicesLine collects a phrase for each choice in
// effect, joins them with commas, and calls ClockShiftLine to word the shift. A shift becomes a
// sign, whole days if there are any, and the remainder as a clock time, so -172805 seconds splits
// into 2 days and 5 seconds behind one minus. ClockShiftLine gives zero a plus sign, but
// ClockChoicesLine leaves a zero shift out.
QString ClockShiftLine(int32_t seconds)
{
    // Widened before negating, since the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t magnitude = seconds < 0 ? -int64_t(seconds) : int64_t(seconds);
    const int64_t days = magnitude / 86400;
    QString text = seconds < 0 ? QStringLiteral("-") : QStringLiteral("+");
    if (days > 0) {
        // English has one form for 1 and one for the rest; other languages
        // take their own forms from either.
        const int n = static_cast<int>(days);
        text += (n == 1 ? QCoreApplication::translate("ClockChoices", "%n day", nullptr, n)
                        : QCoreApplication::translate("ClockChoices", "%n days", nullptr, n)) +
                QLatin1Char(' ');
    }
    return text + QString::fromStdString(ClockText(static_cast<uint64_t>(magnitude % 86400)));
}

QString ClockChoicesLine(const SettingsValues& settings)
{
    QStringList parts;
    if (settings.clockzone == Stored(ClockZone::AsRecorded)) {
        parts << QCoreApplication::translate("ClockChoices", "as recorded");
    }
    if (settings.clockshift != 0) {
        parts << QCoreApplication::translate("ClockChoices", "shifted by %1")
                     .arg(ClockShiftLine(settings.clockshift));
    }
    if (const uint32_t hold = HoldFramesOf(settings); hold > 0) {
        const int n = static_cast<int>(hold);
        parts << (n == 1 ? QCoreApplication::translate("ClockChoices",
                                                       "dropouts up to %n frame held", nullptr, n)
                         : QCoreApplication::translate("ClockChoices",
                                                       "dropouts up to %n frames held", nullptr, n));
    }
    return parts.join(QStringLiteral(", "));
}
