// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/clock_choices.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "platform/clock_text.h"

// Turns the stored clock and locale settings into values the program can work with and into a
// readable summary. ClockChoicesText() puts a label before the list from ClockChoicesParts(),
// which takes its shift from ClockShiftText() and its hold limit from HoldFramesOf(), so the
// summary shows the limited number, not the stored one. The locale check and CaptionLocale() both
// rest on NamedLocale().
RecordingClock RecordingClockOf(const SettingsValues& settings)
{
    return {.shiftSeconds = settings.clockshift,
            .asRecorded = settings.clockzone == Stored(ClockZone::AsRecorded)};
}

uint32_t HoldFramesOf(const SettingsValues& settings)
{
    // Clamped while still signed: a stored -1 becomes 0, where a bare cast would make it a huge
    // count. 300 becomes 250.
    return static_cast<uint32_t>(std::clamp(settings.holdframes, 0, kHighestHoldFrames));
}

// The window shows these texts in the user's language; the batch command,
// which installs no translation, in English. English has one form for 1 and
// one for the rest; other languages take their own forms from either.
std::string ClockShiftText(int32_t seconds)
{
    // Widened before the sign is turned, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    const int64_t magnitude = seconds < 0 ? -int64_t(seconds) : int64_t(seconds);
    // For -90000 this gives 1 day, and the remaining 3600 seconds go to ClockText() below; the
    // sign is written once, in front.
    const int days = static_cast<int>(magnitude / 86400);
    std::string text = seconds < 0 ? "-" : "+";
    if (days > 0) {
        const QString counted =
            days == 1 ? QCoreApplication::translate("ClockChoices", "%n day", nullptr, days)
                      : QCoreApplication::translate("ClockChoices", "%n days", nullptr, days);
        text += counted.toStdString() + ' ';
    }
    return text + ClockText(static_cast<uint64_t>(magnitude % 86400));
}

std::string ClockChoicesParts(const SettingsValues& settings)
{
    QStringList parts;
    if (settings.clockzone == Stored(ClockZone::AsRecorded)) {
        parts << QCoreApplication::translate("ClockChoices", "as recorded");
    }
    if (settings.clockshift != 0) {
        parts << QCoreApplication::translate("ClockChoices", "shifted by %1")
                     .arg(QString::fromStdString(ClockShiftText(settings.clockshift)));
    }
    // A limit of 0 holds nothing and so adds no part.
    if (const uint32_t hold = HoldFramesOf(settings); hold > 0) {
        const int n = static_cast<int>(hold);
        parts << (n == 1 ? QCoreApplication::translate("ClockChoices",
                                                       "dropouts up to %n frame held", nullptr, n)
                         : QCoreApplication::translate(
                               "ClockChoices", "dropouts up to %n frames held", nullptr, n));
    }
    return parts.join(QStringLiteral(", ")).toStdString();
}

std::string ClockChoicesText(const SettingsValues& settings)
{
    const std::string parts = ClockChoicesParts(settings);
    // With all choices at their neutral values the text is empty, not a label with nothing after
    // it.
    return parts.empty() ? std::string()
                         : QCoreApplication::translate("ClockChoices", "Clock: %1")
                               .arg(QString::fromStdString(parts))
                               .toStdString();
}

namespace {

std::optional<QLocale> NamedLocale(const std::string& name)
{
    if (name.empty()) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(name);
    if (text == QLatin1String("C") || text == QLatin1String("POSIX")) {
        return QLocale::c();
    }
    // QLocale takes any text and falls back to "C" for a name it does not know.
    const QLocale locale(text);
    // "C" and "POSIX" have returned above, so "C" here can only mean an unknown name.
    if (locale.language() == QLocale::C) {
        return std::nullopt;
    }
    return locale;
}

}  // namespace

bool IsKnownLocaleName(const std::string& name)
{
    // An empty name counts as known although NamedLocale() returns nothing for it: it selects the
    // system's locale.
    return name.empty() || NamedLocale(name).has_value();
}

QLocale CaptionLocale(const SettingsValues& settings)
{
    // An unknown name also ends at the system's locale, not at "C".
    return NamedLocale(settings.locale).value_or(QLocale::system());
}
