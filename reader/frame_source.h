// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/system_time.h"
#include "reader/recording_clock.h"
#include "reader/recording_date.h"

// The container a DV clip's frames are kept in.
enum class ContainerKind { None, Avi, RawDv, QuickTime, Matroska };

// Where one frame's bytes lie in the file.
struct FrameExtent {
    uint64_t position = 0;
    uint32_t size = 0;

    friend bool operator==(const FrameExtent&, const FrameExtent&) = default;
};

// What the job, the preview and the source page read of a DV clip, whatever
// holds its frames. Every failure met while reading the file is shown with
// ShowErrorBox and then answered false or "none", so callers only test the
// result. An instance belongs to one thread.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Closes first; an empty path answers false with no message.
    virtual bool Open(std::string_view path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual ContainerKind Kind() const = 0;
    virtual uint32_t FrameCount() const = 0;
    virtual int DvType() const { return 0; }  // the AVI layout, 1 or 2; 0 for other containers
    virtual int IsPal() const = 0;            // -1 unknown, 0 NTSC, 1 PAL
    virtual double FrameRate() const = 0;
    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    virtual uint32_t FrameBytes() const = 0;  // of a whole frame of the clip's field system
    // Bytes at the end of the file that hold no whole frame and are not read.
    virtual uint64_t IgnoredTailBytes() const { return 0; }

    // Where frame n lies in the file; none when it has no position.
    virtual std::optional<FrameExtent> FrameAt(uint32_t n) = 0;
    virtual std::optional<uint64_t> FramePosition(uint32_t n);
    // The whole frame, valid until the next ReadFrame, Close or destruction.
    virtual std::optional<std::span<const uint8_t>> ReadFrame(uint32_t n) = 0;
    // The frame's first DIF sequence, read without touching the frame buffer
    // (unless frame n is the one buffered).
    virtual bool ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination) = 0;
    // Reads the frame head, updates IsPal, and decodes the recording time
    // under the recording clock.
    virtual bool RecordingTime(uint32_t n, SYSTEMTIME& when) = 0;
    // Whether the last RecordingTime could not read its frame's head (rather
    // than finding no recording date in it).
    virtual bool LastFrameUnreadable() const = 0;

    // How RecordingTime reads the camcorder's clock: by default as local time
    // of the machine's zone, unshifted. It stays across Open and Close.
    virtual void SetRecordingClock(const RecordingClock& clock) { m_recordingClock = clock; }
    const RecordingClock& GetRecordingClock() const { return m_recordingClock; }
    // Whether the last RecordingTime answered false only because the clock's
    // shift pushed the frame's time outside 1970 to 2038.
    virtual bool LastTimeShiftedOut() const { return false; }

    // How often reads of an open clip show the same error. The window's reader
    // shows every one: the user steps to one frame at a time. A scan reads
    // hundreds of frames a second, and a modal box for each frame of a cut-off
    // tape would keep the user from ever reaching STOP; it shows each kind of
    // error once per opening and goes on counting the frames as unreadable.
    enum class ErrorRepeat { Every, OncePerKind };
    virtual void SetErrorRepeat(ErrorRepeat repeat) = 0;
    // How many frames after the one read the system is asked to fetch the
    // date packs of ahead (HeadReadAhead). A scan reads the frames in order
    // and sets a window; 0, the default, asks for nothing.
    virtual void SetReadAhead(uint32_t frames) = 0;

    double Duration() const;
    std::string DurationText() const;  // "HH:MM:SS.mmm"

protected:
    RecordingClock m_recordingClock;
};
