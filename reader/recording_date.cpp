// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/recording_date.h"

#include <cstdint>
#include <ctime>

namespace {

// Offsets into DIF sequence 0. The VAUX packs of DIF block 5 (bytes 400 to
// 479) begin at 403 and are 5 bytes long: the source pack (9) at 448, the
// recording date (11) at 458 and the recording time (12) at 463; each pack's
// first byte is its id, which is not checked.
constexpr size_t kSourceFlags = 451;  // bit 5: 1 for a 50-field system
constexpr size_t kDay = 460;
constexpr size_t kMonth = 461;  // the bits above the tens hold the day of week
constexpr size_t kYear = 462;
constexpr size_t kSecond = 465;
constexpr size_t kMinute = 466;
constexpr size_t kHour = 467;
constexpr uint8_t kFiftyFieldBit = 0x20;
static_assert(kHour < kDatePackBytes && kSourceFlags < kDatePackBytes);

// Units in the low nibble, tens in the bits of the high nibble that the field
// uses. A digit above 9 is not refused: it enters the sum as it stands.
int bcd(uint8_t byte, uint8_t tensMask)
{
    return (byte & 0x0F) + 10 * ((byte >> 4) & tensMask);
}

// Two-digit years from 70 belong to the 1900s; years above 99 (digits above 9)
// stay there.
int fullYear(int twoDigits)
{
    return twoDigits < 70 ? 2000 + twoDigits : 1900 + twoDigits;
}

std::tm toTm(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the time library decides daylight saving for the date
    return local;
}

SYSTEMTIME toSystemTime(const std::tm& local)
{
    SYSTEMTIME when;
    when.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    when.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    when.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    when.wDay = static_cast<uint16_t>(local.tm_mday);
    when.wHour = static_cast<uint16_t>(local.tm_hour);
    when.wMinute = static_cast<uint16_t>(local.tm_min);
    when.wSecond = static_cast<uint16_t>(local.tm_sec);
    when.wMilliseconds = 0;
    return when;
}

// The instants a signed 32-bit count of seconds since 1970-01-01 00:00:00 UTC
// can hold, whatever the width of time_t here.
bool inThirtyTwoBitRange(time_t instant)
{
    const auto seconds = static_cast<int64_t>(instant);
    return seconds >= 0 && seconds <= INT32_MAX;
}

}  // namespace

RecordedFields DecodeRecordedFields(std::span<const uint8_t, kFrameHeadBytes> head)
{
    return DecodeRecordedFields(head.first<kDatePackBytes>());
}

RecordedFields DecodeRecordedFields(std::span<const uint8_t, kDatePackBytes> head)
{
    return {.year = fullYear(bcd(head[kYear], 0x0F)),
            .month = bcd(head[kMonth], 0x01),
            .day = bcd(head[kDay], 0x03),
            .hour = bcd(head[kHour], 0x03),
            .minute = bcd(head[kMinute], 0x07),
            .second = bcd(head[kSecond], 0x07)};
}

std::optional<SYSTEMTIME> LocalTimeOf(const RecordedFields& fields)
{
    std::tm local =
        toTm(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second);
    // mktime normalises out-of-range fields (31 April is 1 May) and, like
    // localtime_r, keeps no shared static result, so both threads may decode.
    // Its failure answer -1 lies outside the range as well.
    const time_t instant = std::mktime(&local);
    if (!inThirtyTwoBitRange(instant)) {
        return std::nullopt;
    }
    std::tm back{};
    if (!localtime_r(&instant, &back)) {
        return std::nullopt;
    }
    return toSystemTime(back);
}

std::optional<SYSTEMTIME> DecodeRecordingTime(std::span<const uint8_t, kFrameHeadBytes> head)
{
    return LocalTimeOf(DecodeRecordedFields(head));
}

bool IsFiftyFieldFrame(std::span<const uint8_t, kFrameHeadBytes> head)
{
    return IsFiftyFieldFrame(head.first<kDatePackBytes>());
}

bool IsFiftyFieldFrame(std::span<const uint8_t, kDatePackBytes> head)
{
    return (head[kSourceFlags] & kFiftyFieldBit) != 0;
}
