// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/system_time.h"
#include "reader/recording_date.h"

// The local time of the recording fields converted last. Every frame of one
// recorded second carries the same fields, so a scan converts once per
// second of video instead of once per frame; without TZ in the environment
// the C library looks at the zone file again on every conversion. The answer
// is the one LocalTimeOf gives for those fields; a changed TZ converts anew.
// One per reader, so no two threads share it.
class LocalTimeCache {
public:
    std::optional<SYSTEMTIME> Convert(const RecordedFields& fields);
    void Clear() { m_last.reset(); }

private:
    struct Conversion {
        RecordedFields fields;
        std::optional<std::string> zone;  // TZ when converted; none when unset
        std::optional<SYSTEMTIME> local;
    };

    std::optional<Conversion> m_last;
};
