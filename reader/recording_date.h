// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/system_time.h"

// The first DIF sequence of a DV frame: 150 DIF blocks of 80 bytes.
inline constexpr size_t kFrameHeadBytes = 12000;
// The start of a frame that holds every byte the recording date is decoded
// from: DIF blocks 0 to 5 (the header, two subcode blocks and three VAUX
// blocks); the packs read lie at 451 to 467, in the third VAUX block.
inline constexpr size_t kDatePackBytes = 480;

// The date and time fields of a frame's recording date and time packs as
// written, with the century added and nothing normalised yet.
struct RecordedFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const RecordedFields&, const RecordedFields&) = default;
};

RecordedFields DecodeRecordedFields(std::span<const uint8_t, kDatePackBytes> start);
RecordedFields DecodeRecordedFields(std::span<const uint8_t, kFrameHeadBytes> head);

// The fields read as local time of the machine's time zone, normalised as
// mktime does; none outside the instants a signed 32-bit count of seconds
// from 1970-01-01 00:00:00 UTC holds.
std::optional<SYSTEMTIME> LocalTimeOf(const RecordedFields& fields);

// The recording date and time that the camcorder wrote into the frame's VAUX
// packs, as local time of the machine's time zone; none when the packs hold no
// instant between 1970-01-01 00:00:00 UTC and 2038-01-19 03:14:07 UTC.
std::optional<SYSTEMTIME> DecodeRecordingTime(std::span<const uint8_t, kFrameHeadBytes> head);

// The 50/60-field flag of the VAUX source pack: true for a 50-field (PAL) frame.
bool IsFiftyFieldFrame(std::span<const uint8_t, kDatePackBytes> start);
bool IsFiftyFieldFrame(std::span<const uint8_t, kFrameHeadBytes> head);
