// Placeholder until the VAUX decoding is written.
#include "reader/recording_date.h"

std::optional<SYSTEMTIME> DecodeRecordingTime(std::span<const uint8_t, kFrameHeadBytes>)
{
    return std::nullopt;
}

bool IsFiftyFieldFrame(std::span<const uint8_t, kFrameHeadBytes> head)
{
    return (head[451] & 0x20) != 0;
}
