// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/kept_recording_time.h"

// Answers a frame's recording time from the one head kept: asking again for the same frame skips
// the read but still converts, so a changed clock takes effect.
bool KeptRecordingTime::Of(uint32_t n, const RecordingClock& clock, const HeadReader& readHead,
                           SYSTEMTIME& when)
{
    if (!m_keptHead || m_keptHead->frame != n) {
        // Dropped before the read, so a failure leaves nothing kept and FiftyFields answers none.
        m_keptHead.reset();
        std::array<uint8_t, kDatePackBytes> head;
        m_lastFrameUnreadable = !readHead(n, head);
        if (m_lastFrameUnreadable) {
            m_lastTimeShiftedOut = false;
            return false;
        }
        m_keptHead = KeptHead{n, IsFiftyFieldFrame(head), DecodeRecordedFields(head)};
    }
    m_lastFrameUnreadable = false;
    const ClockedTime decoded = m_localTime.ConvertWith(m_keptHead->fields, clock);
    m_lastTimeShiftedOut = decoded.shiftedOut;
    // Without a time, when stays untouched; shiftedOut is already noted.
    if (!decoded.time) {
        return false;
    }
    when = *decoded.time;
    return true;
}

std::optional<bool> KeptRecordingTime::FiftyFields() const
{
    return m_keptHead ? std::optional<bool>(m_keptHead->fiftyFields) : std::nullopt;
}

void KeptRecordingTime::Clear()
{
    m_keptHead.reset();
    m_localTime.Clear();
}
