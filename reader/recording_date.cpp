// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/recording_date.h"

#include <cstdint>

#include "reader/recording_clock.h"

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
    return ClockTimeOf(fields, RecordingClock{}).time;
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
