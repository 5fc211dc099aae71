// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/clock_choices.h"

#include <algorithm>
#include <optional>

#include <QString>

#include "platform/clock_text.h"

RecordingClock RecordingClockOf(const SettingsValues& settings)
{
    return {.shiftSeconds = settings.clockshift,
            .asRecorded = settings.clockzone == Stored(ClockZone::AsRecorded)};
}

uint32_t HoldFramesOf(const SettingsValues& settings)
{
    return static_cast<uint32_t>(std::clamp(settings.holdframes, 0, kHighestHoldFrames));
}

std::string ClockShiftText(int32_t seconds)
{
    const int64_t magnitude = seconds < 0 ? -int64_t(seconds) : int64_t(seconds);
    const int64_t days = magnitude / 86400;
    std::string text = seconds < 0 ? "-" : "+";
    if (days > 0) {
        text += std::to_string(days) + (days == 1 ? " day " : " days ");
    }
    return text + ClockText(static_cast<uint64_t>(magnitude % 86400));
}

std::string ClockChoicesText(const SettingsValues& settings)
{
    std::string parts;
    const auto add = [&parts](const std::string& part) {
        parts += parts.empty() ? part : ", " + part;
    };
    if (settings.clockzone == Stored(ClockZone::AsRecorded)) {
        add("as recorded");
    }
    if (settings.clockshift != 0) {
        add("shifted by " + ClockShiftText(settings.clockshift));
    }
    if (const uint32_t hold = HoldFramesOf(settings); hold > 0) {
        add("dropouts up to " + std::to_string(hold) + (hold == 1 ? " frame" : " frames") +
            " held");
    }
    return parts.empty() ? std::string() : "Clock: " + parts;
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

std::string LanguageOfNamesText(const SettingsValues& settings)
{
    const std::optional<QLocale> locale = NamedLocale(settings.locale);
    if (!locale) {
        return "your language";
    }
    if (locale->language() == QLocale::C) {
        return settings.locale;
    }
    return QLocale::languageToString(locale->language()).toStdString() + " (" + settings.locale +
           ")";
}

QLocale CaptionLocale(const SettingsValues& settings)
{
    return NamedLocale(settings.locale).value_or(QLocale::system());
}
