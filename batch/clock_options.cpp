// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/clock_options.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

namespace {

// Parses the two clock texts, a signed shift and a calendar moment. In both, a pattern fixes the
// form first and the numbers are checked afterwards, so a bad value yields none rather than a
// corrected one.
constexpr int64_t kSecondsPerDay = 86400;

// An optional part left out of the text, such as the days or seconds, counts as 0.
int Group(const QRegularExpressionMatch& match, int group)
{
    return match.captured(group).isEmpty() ? 0 : match.captured(group).toInt();
}

}  // namespace

std::optional<int32_t> ParseClockShift(const std::string& text)
{
    // At most 5 digits of days and 2 of hours: no count can overflow before
    // the range is checked.
    static const QRegularExpression shift(
        QStringLiteral("^([+-]?)(?:(\\d{1,5})d)?(\\d{1,2}):(\\d\\d)(?::(\\d\\d))?$"));
    const QRegularExpressionMatch match = shift.match(QString::fromStdString(text));
    if (!match.hasMatch() || Group(match, 4) >= 60 || Group(match, 5) >= 60) {
        return std::nullopt;
    }
    // Summed in 64 bits, since 99999 days alone exceed 32. Hours may pass 23: "99:00" is 356400
    // seconds.
    const int64_t seconds = Group(match, 2) * kSecondsPerDay + Group(match, 3) * int64_t(3600) +
                            Group(match, 4) * 60 + Group(match, 5);
    const int64_t signedSeconds = match.captured(1) == QLatin1String("-") ? -seconds : seconds;
    // The largest shift accepted is "24855d03:14:07", which is 2147483647 seconds.
    if (signedSeconds < INT32_MIN || signedSeconds > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(signedSeconds);
}

std::optional<SYSTEMTIME> ParseClockSet(const std::string& text)
{
    static const QRegularExpression moment(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch match = moment.match(QString::fromStdString(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(Group(match, 1), Group(match, 2), Group(match, 3));
    // The pattern lets 2023-02-29 through; isValid refuses it.
    if (!date.isValid() || Group(match, 4) > 23 || Group(match, 5) > 59 || Group(match, 6) > 59) {
        return std::nullopt;
    }
    SYSTEMTIME when;
    when.wYear = static_cast<uint16_t>(date.year());
    when.wMonth = static_cast<uint16_t>(date.month());
    // Qt numbers Monday 1 to Sunday 7, while SYSTEMTIME has Sunday as 0.
    when.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
    when.wDay = static_cast<uint16_t>(date.day());
    when.wHour = static_cast<uint16_t>(Group(match, 4));
    when.wMinute = static_cast<uint16_t>(Group(match, 5));
    when.wSecond = static_cast<uint16_t>(Group(match, 6));
    return when;
}
