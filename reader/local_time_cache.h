// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/system_time.h"
#include "reader/recording_clock.h"
#include "reader/recording_date.h"

// The recording time of the fields converted last. Every frame of one
// recorded second carries the same fields, so a scan converts once per
// second of video instead of once per frame; without TZ in the environment
// the C library looks at the zone file again on every conversion. The answer
// is the one ClockTimeOf gives for those fields and that clock; a changed TZ
// or clock converts anew.
// One per reader, so no two threads share it.
class LocalTimeCache {
public:
    std::optional<SYSTEMTIME> Convert(const RecordedFields& fields)
    {
        return ConvertWith(fields, RecordingClock{}).time;
    }
    ClockedTime ConvertWith(const RecordedFields& fields, const RecordingClock& clock);
    void Clear() { m_last.reset(); }

private:
    struct Conversion {
        RecordedFields fields;
        RecordingClock clock;
        std::optional<std::string> zone;  // TZ when converted; none when unset
        ClockedTime answer;
    };

    std::optional<Conversion> m_last;
};
