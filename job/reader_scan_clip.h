// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "job/scan_clip.h"
#include "reader/dv_avi_file.h"  // the AVI reader, the one most users of this view pass
#include "reader/frame_source.h"

// The frames ahead of the one it reads whose date packs a scan has the
// system fetch. A scan of a clip that is not in the page cache would wait
// for the disk on every frame; with many requests in flight a disk that
// serves several at once (every SSD) reads them in about the time of one.
// On a 20-minute clip cold (batch_bench) a loop reading ahead 64 frames took
// 0.26 to 0.70 s and one reading ahead 256 frames 0.20 to 0.44 s, depending
// on how much the disk had been asked for just before; the scan follows
// the loop at 256 since it goes on over the OpenDML index chunks' borders.
// Beyond 256 the loop gained nothing more. 256 pages of the cache are 1 MB.
inline constexpr uint32_t kScanReadAheadFrames = 256;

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
