// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/recording_clock.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace {

namespace chrono = std::chrono;

constexpr int64_t kSecondsPerDay = 86400;

bool inThirtyTwoBitRange(int64_t instant)
{
    return instant >= 0 && instant <= INT32_MAX;
}

// The fields in the machine's zone, normalised as mktime does. mktime's
// answer -1 is also the valid instant one second before 1970, which a shift
// may bring back into range: a tm_wday that mktime did not fill tells them
// apart.
std::optional<int64_t> localInstant(const RecordedFields& f)
{
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;  // the time library decides daylight saving for the date
    local.tm_wday = -1;
    const time_t instant = std::mktime(&local);
    if (instant == time_t(-1) && local.tm_wday == -1) {
        return std::nullopt;
    }
    return static_cast<int64_t>(instant);
}

// The fields read as UTC, carried as mktime carries them: month 13 is
// January of the next year, day 0 the last day of the month before, hour 24
// the next day. No zone takes part, so every machine gives the same answer.
int64_t utcInstant(const RecordedFields& f)
{
    const int64_t months = int64_t(f.year) * 12 + (f.month - 1);
    const int64_t year = months >= 0 ? months / 12 : (months - 11) / 12;
    const auto month = static_cast<unsigned>(months - year * 12 + 1);
    const chrono::sys_days first =
        chrono::year(static_cast<int>(year)) / chrono::month(month) / chrono::day(1);
    const int64_t days = first.time_since_epoch().count() + (f.day - 1);
    return days * kSecondsPerDay + int64_t(f.hour) * 3600 + int64_t(f.minute) * 60 + f.second;
}

SYSTEMTIME fromTm(const std::tm& t)
{
    SYSTEMTIME when;
    when.wYear = static_cast<uint16_t>(t.tm_year + 1900);
    when.wMonth = static_cast<uint16_t>(t.tm_mon + 1);
    when.wDayOfWeek = static_cast<uint16_t>(t.tm_wday);
    when.wDay = static_cast<uint16_t>(t.tm_mday);
    when.wHour = static_cast<uint16_t>(t.tm_hour);
    when.wMinute = static_cast<uint16_t>(t.tm_min);
    when.wSecond = static_cast<uint16_t>(t.tm_sec);
    return when;
}

// localtime_r keeps no shared static result, so the job's thread and the
// window's may both convert.
std::optional<SYSTEMTIME> localFields(int64_t instant)
{
    const auto t = static_cast<time_t>(instant);
    std::tm back{};
    if (!localtime_r(&t, &back)) {
        return std::nullopt;
    }
    return fromTm(back);
}

SYSTEMTIME utcFields(int64_t instant)
{
    const int64_t days = instant / kSecondsPerDay;  // the instant is not negative here
    const int64_t second = instant % kSecondsPerDay;
    const chrono::sys_days day{chrono::days(days)};
    const chrono::year_month_day date{day};
    SYSTEMTIME when;
    when.wYear = static_cast<uint16_t>(int(date.year()));
    when.wMonth = static_cast<uint16_t>(unsigned(date.month()));
    when.wDayOfWeek = static_cast<uint16_t>(chrono::weekday(day).c_encoding());
    when.wDay = static_cast<uint16_t>(unsigned(date.day()));
    when.wHour = static_cast<uint16_t>(second / 3600);
    when.wMinute = static_cast<uint16_t>(second / 60 % 60);
    when.wSecond = static_cast<uint16_t>(second % 60);
    return when;
}

std::optional<int64_t> instantOf(const SYSTEMTIME& when, bool asRecorded)
{
    const RecordedFields fields{when.wYear, when.wMonth,  when.wDay,
                                when.wHour, when.wMinute, when.wSecond};
    return asRecorded ? std::optional<int64_t>(utcInstant(fields)) : localInstant(fields);
}

}  // namespace

std::optional<int64_t> ShiftToShow(const SYSTEMTIME& shown, const SYSTEMTIME& wanted,
                                   const RecordingClock& clock)
{
    const auto from = instantOf(shown, clock.asRecorded);
    const auto to = instantOf(wanted, clock.asRecorded);
    if (!from || !to) {
        return std::nullopt;
    }
    return clock.shiftSeconds + (*to - *from);
}

ClockedTime ClockTimeOf(const RecordedFields& fields, const RecordingClock& clock)
{
    const std::optional<int64_t> written =
        clock.asRecorded ? std::optional<int64_t>(utcInstant(fields)) : localInstant(fields);
    if (!written) {
        return {};
    }
    const int64_t shifted = *written + clock.shiftSeconds;
    if (!inThirtyTwoBitRange(shifted)) {
        return {std::nullopt, inThirtyTwoBitRange(*written)};
    }
    return {clock.asRecorded ? utcFields(shifted) : localFields(shifted), false};
}
