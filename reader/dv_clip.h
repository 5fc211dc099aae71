// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "reader/demuxed_frames.h"
#include "reader/frame_source.h"

// A DV clip in any of the containers the program takes: the kind is found
// from the file's first bytes, and the clip is read by that kind's reader
// (an AVI by DvAviFile, with its errors). QuickTime, and files of no kind
// known here, go to the demuxer given with SetDemuxer (media/); without one
// they are refused as no DV clip.
class DvClip final : public FrameSource {
public:
    DvClip() = default;
    explicit DvClip(DemuxerIndexReader demuxer) : m_demuxer(demuxer) {}
    ~DvClip() override;
    DvClip(const DvClip&) = delete;
    DvClip& operator=(const DvClip&) = delete;

    void SetDemuxer(DemuxerIndexReader demuxer) { m_demuxer = demuxer; }

    bool Open(std::string_view path) override;
    void Close() override;
    bool IsOpen() const override { return m_source && m_source->IsOpen(); }
    ContainerKind Kind() const override;

    uint32_t FrameCount() const override;
    int DvType() const override;
    int IsPal() const override;
    double FrameRate() const override;
    int FrameWidth() const override;
    int FrameHeight() const override;
    uint32_t FrameBytes() const override;
    uint64_t IgnoredTailBytes() const override;

    std::optional<FrameExtent> FrameAt(uint32_t n) override;
    std::optional<uint64_t> FramePosition(uint32_t n) override;
    std::optional<std::span<const uint8_t>> ReadFrame(uint32_t n) override;
    bool ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination) override;
    bool RecordingTime(uint32_t n, SYSTEMTIME& when) override;
    bool LastFrameUnreadable() const override;
    void SetRecordingClock(const RecordingClock& clock) override;
    bool LastTimeShiftedOut() const override;
    void SetErrorRepeat(ErrorRepeat repeat) override;
    void SetReadAhead(uint32_t frames) override;

private:
    std::unique_ptr<FrameSource> readerFor(ContainerKind kind) const;

    DemuxerIndexReader m_demuxer = nullptr;
    ErrorRepeat m_errorRepeat = ErrorRepeat::Every;
    uint32_t m_readAheadFrames = 0;
    std::unique_ptr<FrameSource> m_source;  // none while closed
};
