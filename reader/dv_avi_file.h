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

#include "platform/system_time.h"
#include "reader/binary_file.h"
#include "reader/dv_avi_parser.h"
#include "reader/local_time_cache.h"
#include "reader/recording_clock.h"
#include "reader/recording_date.h"

// The reader of one DV clip saved as AVI: type 1 (one interleaved "iavs"
// stream) or type 2 (a "vids" stream), indexed by "idx1" or by an OpenDML super
// index. Every failure met while reading the file is shown with ShowErrorBox
// and then answered false or "none", so callers only test the result.
// An instance belongs to one thread.
class DvAviFile {
public:
    DvAviFile() = default;
    ~DvAviFile() = default;
    DvAviFile(const DvAviFile&) = delete;
    DvAviFile& operator=(const DvAviFile&) = delete;

    bool Open(std::string_view path);
    void Close();
    bool IsOpen() const { return m_isOpen; }

    uint32_t FrameCount() const { return m_clip.frameCount; }
    int DvType() const { return m_clip.dvType; }  // 0 none, 1 or 2
    int IsPal() const { return m_pal; }           // -1 unknown, 0 NTSC, 1 PAL
    double FrameRate() const;
    int FrameWidth() const;
    int FrameHeight() const;
    double Duration() const;
    std::string DurationText() const;  // "HH:MM:SS.mmm"
    uint32_t FrameBytes() const;       // 120000 above 26 frames per second, else 144000

    // File position of the first byte of frame n's data.
    std::optional<uint64_t> FramePosition(uint32_t n);
    // The whole frame, valid until the next ReadFrame, Close or destruction.
    std::optional<std::span<const uint8_t>> ReadFrame(uint32_t n);
    // The frame's first DIF sequence, read without touching the frame buffer
    // (unless frame n is the one buffered).
    bool ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination);
    // Reads the frame head, updates IsPal, and decodes the recording time
    // under the recording clock.
    bool RecordingTime(uint32_t n, SYSTEMTIME& when);
    // How RecordingTime reads the camcorder's clock; the default reads it as
    // local time of the machine's zone, unshifted.
    void SetRecordingClock(const RecordingClock& clock) { m_recordingClock = clock; }
    const RecordingClock& GetRecordingClock() const { return m_recordingClock; }
    // Whether the last RecordingTime answered false only because the clock's
    // shift pushed the frame's time outside 1970 to 2038.
    bool LastTimeShiftedOut() const { return m_lastTimeShiftedOut; }
    // Whether the last RecordingTime could not read its frame's head (rather
    // than finding no recording date in it).
    bool LastFrameUnreadable() const { return m_lastFrameUnreadable; }

    // How often reads of an open clip show the same error. The window's reader
    // shows every one: the user steps to one frame at a time. A scan reads
    // hundreds of frames a second, and a modal box for each frame of a cut-off
    // tape would keep the user from ever reaching STOP; it shows each kind of
    // error once per opening and goes on counting the frames as unreadable.
    enum class ErrorRepeat { Every, OncePerKind };
    void SetErrorRepeat(ErrorRepeat repeat) { m_errorRepeat = repeat; }

    static constexpr size_t kMainHeaderBytes = avi::kMainHeaderBytes;
    static constexpr size_t kStreamHeaderBytes = avi::kStreamHeaderBytes;
    static constexpr size_t kFormatHeaderBytes = avi::kFormatHeaderBytes;

private:
    struct KeptIndex {
        uint64_t offset;             // of the chunk's tag
        std::vector<uint8_t> chunk;  // from its tag on
    };
    // What the last frame head read holds.
    struct KeptHead {
        uint32_t frame;
        bool fiftyFields;
        RecordedFields fields;
    };

    std::optional<uint64_t> superIndexPosition(uint32_t n);
    std::optional<uint64_t> keptIndexPosition(uint32_t frameInChunk) const;
    std::optional<std::vector<uint8_t>> readStandardIndex(uint64_t offset);
    bool headFitsFile(uint64_t position);
    void report(int stringId);
    uint32_t streamHeaderField(size_t offset) const;

    BinaryFile m_file;
    bool m_isOpen = false;
    ParsedDvAvi m_clip;  // headers, DV type, index and frame count
    int m_pal = -1;
    bool m_lastFrameUnreadable = false;
    uint64_t m_knownFileSize = 0;  // the file's size when last asked
    ErrorRepeat m_errorRepeat = ErrorRepeat::Every;
    std::vector<int> m_shownErrors;            // since the last Open, for OncePerKind
    std::unique_ptr<uint8_t[]> m_frameBuffer;  // the last whole frame ReadFrame read
    uint32_t m_frameBufferSize = 0;
    int64_t m_bufferedFrame = -1;
    std::optional<KeptIndex> m_keptIndex;  // the standard index chunk read last
    std::optional<KeptHead> m_keptHead;    // the last head read, none after a failed read
    LocalTimeCache m_localTime;            // the last recording time converted
    RecordingClock m_recordingClock;
    bool m_lastTimeShiftedOut = false;
};
