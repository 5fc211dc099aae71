// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "job/scan_clip.h"
#include "reader/dv_avi_file.h"  // the AVI reader, the one most users of this view pass
#include "reader/frame_source.h"

// The frames ahead of the one it reads whose date packs a scan has the
// system fetch. A scan of a clip that is not in the page cache would wait
// for the disk on every frame; with many requests in flight a disk that
// serves several at once (every SSD) reads them in about the time of one.
// On a 20-minute clip cold (batch_bench) the read-ahead loop alone took
// 0.72 s with 16 frames ahead, 0.50 to 0.55 s with 64 and 0.39 to 0.45 s
// with 256, but the scan itself did not follow the loop beyond 64 (0.54 to
// 0.62 s at 64, 0.8 s and more at 256, on a busy machine). 64 pages of the
// cache are 256 KB.
inline constexpr uint32_t kScanReadAheadFrames = 64;

// The scan job's view of its own clip reader, in whatever container.
class ReaderScanClip final : public ScanClip {
public:
    explicit ReaderScanClip(FrameSource& reader) : m_reader(reader) {}

    bool Open(std::string_view path) override
    {
        m_reader.SetErrorRepeat(FrameSource::ErrorRepeat::OncePerKind);
        m_reader.SetReadAhead(kScanReadAheadFrames);
        return m_reader.Open(path);
    }
    void Close() override { m_reader.Close(); }
    uint32_t FrameCount() const override { return m_reader.FrameCount(); }
    double FrameRate() const override { return m_reader.FrameRate(); }
    int FrameWidth() const override { return m_reader.FrameWidth(); }
    int FrameHeight() const override { return m_reader.FrameHeight(); }
    bool RecordingTime(uint32_t frame, SYSTEMTIME& when) override
    {
        return m_reader.RecordingTime(frame, when);
    }
    bool LastFrameUnreadable() const override { return m_reader.LastFrameUnreadable(); }
    void SetRecordingClock(const RecordingClock& clock) override
    {
        m_reader.SetRecordingClock(clock);
    }
    bool LastFrameShiftedOut() const override { return m_reader.LastTimeShiftedOut(); }

private:
    FrameSource& m_reader;
};
