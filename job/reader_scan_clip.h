// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "job/scan_clip.h"
#include "reader/dv_avi_file.h"  // the AVI reader, the one most users of this view pass
#include "reader/frame_source.h"

// The frames ahead of the one it reads whose date packs a scan has the
// system fetch. A scan that is not in the page cache waits for the disk on
// every frame; 64 requests in flight keep an SSD busy (the read-ahead bench
// in bench/ measures the window), and cost a few hundred kilobytes of cache.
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

private:
    FrameSource& m_reader;
};
