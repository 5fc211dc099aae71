// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_box.h"
#include "platform/system_time.h"
#include "reader/binary_file.h"
#include "reader/dv_avi_parser.h"
#include "reader/frame_source.h"
#include "reader/head_read_ahead.h"
#include "reader/kept_recording_time.h"
#include "reader/known_file_size.h"
#include "reader/recording_date.h"

// The reader of one DV clip saved as AVI: type 1 (one interleaved "iavs"
// stream) or type 2 (a "vids" stream), indexed by "idx1" or by an OpenDML super
// index. Every failure met while reading the file is shown with ShowErrorBox
// and then answered false or "none", so callers only test the result.
// An instance belongs to one thread.
class DvAviFile final : public FrameSource {
public:
    DvAviFile() = default;
    ~DvAviFile() override = default;
    DvAviFile(const DvAviFile&) = delete;
    DvAviFile& operator=(const DvAviFile&) = delete;

    bool Open(std::string_view path) override;
    void Close() override;
    bool IsOpen() const override { return m_isOpen; }
    ContainerKind Kind() const override { return m_isOpen ? ContainerKind::Avi : ContainerKind::None; }

    uint32_t FrameCount() const override { return m_clip.frameCount; }
    int DvType() const override { return m_clip.dvType; }  // 0 none, 1 or 2
    int IsPal() const override { return m_pal; }  // -1 unknown, 0 NTSC, 1 PAL
    double FrameRate() const override;
    int FrameWidth() const override;
    int FrameHeight() const override;
    uint32_t FrameBytes() const override;  // 120000 above 26 frames per second, else 144000

    // File position of the first byte of frame n's data.
    std::optional<uint64_t> FramePosition(uint32_t n) override;
    // The frame's position and FrameBytes(): the chunk's own length is not consulted.
    std::optional<FrameExtent> FrameAt(uint32_t n) override;
    // The whole frame, valid until the next ReadFrame, Close or destruction.
    std::optional<std::span<const uint8_t>> ReadFrame(uint32_t n) override;
    // The frame's first DIF sequence, read without touching the frame buffer
    // (unless frame n is the one buffered).
    bool ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination) override;
    // Reads the frame head, updates IsPal, and decodes the recording time
    // under the recording clock.
    bool RecordingTime(uint32_t n, SYSTEMTIME& when) override;
    bool LastTimeShiftedOut() const override { return m_time.LastTimeShiftedOut(); }
    // Whether the last RecordingTime could not read its frame's head (rather
    // than finding no recording date in it).
    bool LastFrameUnreadable() const override { return m_time.LastFrameUnreadable(); }

    void SetErrorRepeat(ErrorRepeat repeat) override { m_errorRepeat = repeat; }
    void SetReadAhead(uint32_t frames) override { m_readAhead.SetWindow(frames); }

    static constexpr size_t kMainHeaderBytes = avi::kMainHeaderBytes;
    static constexpr size_t kStreamHeaderBytes = avi::kStreamHeaderBytes;
    static constexpr size_t kFormatHeaderBytes = avi::kFormatHeaderBytes;

private:
    struct KeptIndex {
        uint64_t offset;             // of the chunk's tag
        std::vector<uint8_t> chunk;  // from its tag on
    };

    bool readHead(uint32_t n, std::span<uint8_t> destination);
    AheadOfFrame aheadOf(uint32_t m) const;
    std::optional<uint64_t> superIndexPosition(uint32_t n);
    static std::optional<uint64_t> IndexPosition(const KeptIndex& kept, uint32_t frameInChunk);
    bool readIndexAhead(uint64_t offset);
    std::optional<std::vector<uint8_t>> readStandardIndex(uint64_t offset,
                                                          bool reportFaults = true);
    bool headFitsFile(uint64_t position);
    void report(int stringId, const FileFault& fault);
    uint32_t streamHeaderField(size_t offset) const;

    BinaryFile m_file;
    bool m_isOpen = false;
    ParsedDvAvi m_clip;  // headers, DV type, index and frame count
    int m_pal = -1;
    KnownFileSize m_fileSize;
    ErrorRepeat m_errorRepeat = ErrorRepeat::Every;
    std::vector<int> m_shownErrors;            // since the last Open, for OncePerKind
    std::unique_ptr<uint8_t[]> m_frameBuffer;  // the last whole frame ReadFrame read
    uint32_t m_frameBufferSize = 0;
    int64_t m_bufferedFrame = -1;
    std::optional<KeptIndex> m_keptIndex;   // the standard index chunk read last
    std::optional<KeptIndex> m_aheadIndex;  // the next one, read by the read-ahead
    KeptRecordingTime m_time;               // the recording time of the frame read last
    HeadReadAhead m_readAhead;
};
