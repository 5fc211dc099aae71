// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "platform/system_time.h"
#include "reader/recording_date.h"

// How the camcorder's clock reading becomes a frame's recording time. A
// clock that was never set, or set an hour or a zone off, is corrected by a
// shift of whole seconds; the fields are read either in the machine's time
// zone (as the program always has) or as the camera wrote them, the same on
// every machine.
struct RecordingClock {
    int64_t shiftSeconds = 0;  // added to every recording time
    // False: the fields are local time of the machine's zone, normalised
    // through it (02:30 on the night summer time begins shows as 03:30).
    // True: the fields as written, normalised only as a calendar would
    // (31 April is 1 May), the shift added as if they were UTC.
    bool asRecorded = false;

    friend bool operator==(const RecordingClock&, const RecordingClock&) = default;
};

// A frame's recording time under a clock, or none; shiftedOut tells a time
// that only the shift pushed outside 1970-01-01 00:00:00 to 2038-01-19
// 03:14:07 UTC from one the camera wrote outside it (or no date at all).
struct ClockedTime {
    std::optional<SYSTEMTIME> time;
    bool shiftedOut = false;

    friend bool operator==(const ClockedTime&, const ClockedTime&) = default;
};

// The fields under the clock. The range above bounds the shifted instant
// (read in the machine's zone) or the shifted fields read as UTC. With the
// default clock this is LocalTimeOf.
ClockedTime ClockTimeOf(const RecordedFields& fields, const RecordingClock& clock);

// The shift that makes a frame shown as `shown` under `clock` show `wanted`
// instead, both read as the clock reads its fields; none when either is no
// instant. In the hour a zone's clocks are put back, a time read in the
// machine's zone is whichever of its two instants the time library takes.
std::optional<int64_t> ShiftToShow(const SYSTEMTIME& shown, const SYSTEMTIME& wanted,
                                   const RecordingClock& clock);
