// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/error_box.h"
#include "reader/binary_file.h"
#include "reader/dif_header.h"
#include "reader/frame_source.h"
#include "reader/frame_table.h"
#include "reader/head_read_ahead.h"
#include "reader/kept_recording_time.h"
#include "reader/known_file_size.h"

// The reader of DV frames kept in a container other than AVI: the container
// gives the frames' positions and sizes once, at the opening, and every
// read after that is one positioned read of the frame's bytes, as on the AVI
// path. The field system, and with it the rate and the picture size, come
// from the first frame's DIF header block: a DV frame says what it is.
class IndexedDvFile : public FrameSource {
public:
    IndexedDvFile() = default;
    IndexedDvFile(const IndexedDvFile&) = delete;
    IndexedDvFile& operator=(const IndexedDvFile&) = delete;

    bool Open(std::string_view path) final;
    void Close() final;
    bool IsOpen() const final { return m_isOpen; }
    ContainerKind Kind() const final { return m_isOpen ? containerKind() : ContainerKind::None; }

    uint32_t FrameCount() const final { return m_frames.size(); }
    int IsPal() const final { return m_pal; }
    double FrameRate() const final;
    int FrameWidth() const final;
    int FrameHeight() const final;
    uint32_t FrameBytes() const final { return dif::FrameBytes(m_system); }
    uint64_t IgnoredTailBytes() const final { return m_ignoredTail; }

    std::optional<FrameExtent> FrameAt(uint32_t n) final;
    std::optional<std::span<const uint8_t>> ReadFrame(uint32_t n) final;
    bool ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination) final;
    bool RecordingTime(uint32_t n, SYSTEMTIME& when) final;
    bool LastFrameUnreadable() const final { return m_time.LastFrameUnreadable(); }
    bool LastTimeShiftedOut() const final { return m_time.LastTimeShiftedOut(); }
    void SetErrorRepeat(ErrorRepeat repeat) final { m_errorRepeat = repeat; }
    void SetReadAhead(uint32_t frames) final { m_readAhead.SetWindow(frames); }

protected:
    struct Index {
        FrameTable frames;
        uint64_t ignoredTail = 0;
    };
    // The container's frames in the open file at path; none after its error
    // box has said why (with the file's name on its second line).
    virtual std::optional<Index> readIndex(BinaryFile& file, uint64_t fileSize,
                                           std::string_view path) = 0;
    virtual ContainerKind containerKind() const = 0;

private:
    bool checkIndex(const Index& index, uint64_t fileSize, const std::string& fileName);
    bool readFieldSystem(const std::string& fileName);
    bool readHead(uint32_t n, std::span<uint8_t> destination);
    void report(int stringId, const FileFault& fault);

    BinaryFile m_file;
    bool m_isOpen = false;
    FrameTable m_frames;
    uint64_t m_ignoredTail = 0;
    dif::FieldSystem m_system = dif::FieldSystem::Fifty;
    int m_pal = -1;
    ErrorRepeat m_errorRepeat = ErrorRepeat::Every;
    std::vector<int> m_shownErrors;  // since the last Open, for OncePerKind
    std::unique_ptr<uint8_t[]> m_frameBuffer;
    uint32_t m_frameBufferSize = 0;
    int64_t m_bufferedFrame = -1;
    KeptRecordingTime m_time;  // the recording time of the frame read last
    HeadReadAhead m_readAhead;
    KnownFileSize m_fileSize;
};

// The last part of a path, for the second line of an error box.
std::string FileNameOf(std::string_view path);
