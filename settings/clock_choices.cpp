// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/clock_choices.h"

#include <algorithm>
#include <optional>

#include <QString>

RecordingClock RecordingClockOf(const SettingsValues& settings)
{
    return {.shiftSeconds = settings.clockshift,
            .asRecorded = settings.clockzone == kClockZoneAsRecorded};
}

uint32_t HoldFramesOf(const SettingsValues& settings)
{
    return static_cast<uint32_t>(std::clamp(settings.holdframes, 0, kHighestHoldFrames));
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
    if (locale.language() == QLocale::C) {
        return std::nullopt;
    }
    return locale;
}

}  // namespace

bool IsKnownLocaleName(const std::string& name)
{
    return name.empty() || NamedLocale(name).has_value();
}

QLocale CaptionLocale(const SettingsValues& settings)
{
    return NamedLocale(settings.locale).value_or(QLocale::system());
}
