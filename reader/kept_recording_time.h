// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "platform/system_time.h"
#include "reader/local_time_cache.h"
#include "reader/recording_clock.h"
#include "reader/recording_date.h"

// The recording time of a reader's frames, from their date packs. The job
// asks for the frame that ends a run again as the first of the next one, so
// the last head read is kept; a frame's bytes never change once they are in
// the clip. A failed read keeps nothing: the frame is read again, as a
// capture may have added it since.
class KeptRecordingTime {
public:
    // Reads the date packs of frame n into destination; false when it cannot.
    using HeadReader = std::function<bool(uint32_t n, std::span<uint8_t> destination)>;

    // The recording time of frame n under clock, reading its date packs
    // through readHead unless they are the ones kept.
    bool Of(uint32_t n, const RecordingClock& clock, const HeadReader& readHead, SYSTEMTIME& when);
    // Whether the last head kept is of a 50-field (PAL) frame; none when no
    // head is kept.
    std::optional<bool> FiftyFields() const;
    bool LastFrameUnreadable() const { return m_lastFrameUnreadable; }
    bool LastTimeShiftedOut() const { return m_lastTimeShiftedOut; }
    // Forgets the kept head and the last conversion (a new clip).
    void Clear();

private:
    struct KeptHead {
        uint32_t frame;
        bool fiftyFields;
        RecordedFields fields;
    };
    std::optional<KeptHead> m_keptHead;  // the last head read, none after a failed read
    LocalTimeCache m_localTime;          // the last recording time converted
    bool m_lastFrameUnreadable = false;
    bool m_lastTimeShiftedOut = false;
};
