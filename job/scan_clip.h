// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/system_time.h"

// What the scan job reads of a clip: its facts and the recording time of
// frame i. The job's own clip reader is the real one (ReaderScanClip); a
// table of recording times stands in for it where the cut itself is tested.
class ScanClip {
public:
    virtual ~ScanClip() = default;

    // Shows its own error box when the clip cannot be opened.
    virtual bool Open(std::string_view path) = 0;
    virtual void Close() = 0;
    virtual uint32_t FrameCount() const = 0;
    virtual double FrameRate() const = 0;
    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    // False for a frame without recording time, including any frame from
    // FrameCount() on.
    virtual bool RecordingTime(uint32_t frame, SYSTEMTIME& when) = 0;
    // After RecordingTime answered false: true when the frame could not be
    // read at all, false when it was read and carries no recording date.
    virtual bool LastFrameUnreadable() const { return false; }
};
