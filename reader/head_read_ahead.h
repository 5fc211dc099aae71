// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "reader/binary_file.h"
#include "reader/recording_date.h"

// What a reader knows, without reading the file, of where the bytes lie
// that a read of frame m will need first.
struct AheadOfFrame {
    enum class Kind {
        Head,   // the frame's data starts at position
        Index,  // the frame's position is in the index chunk of bytes at position
        None    // nothing is known ahead of that frame
    };
    Kind kind = Kind::None;
    uint64_t position = 0;
    uint64_t bytes = 0;
};

// The scan's window of read-ahead: while the scan reads frame n, the system
// already fetches the date packs of the frames up to `window` after it, so
// a scan of a clip that is not in the page cache runs at the speed of the
// disk's parallel reads instead of waiting for one frame after another.
// When the window reaches a frame whose position is in an index chunk not
// read yet, that chunk is fetched instead and the window waits there; once
// the scan is within half a window of it, the chunk has had the time of
// half a window of reads to arrive, and the reader reads it ahead
// (loadIndex), so the window goes on over the chunk's border without
// draining. A read out of order starts the window afresh. The reader
// decides with this alone what it asks for ahead; a window of 0 (the
// window's own reader, which jumps about) asks for nothing.
class HeadReadAhead {
public:
    void SetWindow(uint32_t frames)
    {
        m_window = frames;
        Reset();
    }
    uint32_t Window() const { return m_window; }
    void Reset()
    {
        m_last = 0;
        m_next = 0;
        m_askedIndex.reset();
    }

    // After frame n of frameCount was read; locate(m) answers AheadOfFrame
    // from what the reader holds in memory, loadIndex(position) reads the
    // index chunk at position into it and answers whether it could.
    template <class Locate, class LoadIndex>
    void After(const BinaryFile& file, uint32_t n, uint32_t frameCount, Locate locate,
               LoadIndex loadIndex)
    {
        if (m_window == 0) {
            return;
        }
        if (n < m_last || n >= m_next) {
            m_next = n + uint64_t{1};
            m_askedIndex.reset();
        }
        m_last = n;
        const uint64_t end = std::min<uint64_t>(uint64_t{n} + 1 + m_window, frameCount);
        std::optional<uint64_t> loaded;
        while (m_next < end) {
            const AheadOfFrame ahead = locate(static_cast<uint32_t>(m_next));
            if (ahead.kind == AheadOfFrame::Kind::Head) {
                file.Prefetch(ahead.position, kDatePackBytes);
                ++m_next;
                continue;
            }
            if (ahead.kind != AheadOfFrame::Kind::Index || loaded == ahead.position) {
                break;
            }
            if (m_askedIndex != ahead.position) {
                file.Prefetch(ahead.position, ahead.bytes);
                m_askedIndex = ahead.position;
                break;
            }
            if (m_next - n > m_window / 2 || !loadIndex(ahead.position)) {
                break;
            }
            loaded = ahead.position;
        }
    }
    // For readers whose index is all in memory.
    template <class Locate>
    void After(const BinaryFile& file, uint32_t n, uint32_t frameCount, Locate locate)
    {
        After(file, n, frameCount, locate, [](uint64_t) { return false; });
    }

private:
    uint32_t m_window = 0;
    uint64_t m_last = 0;  // the frame read last
    uint64_t m_next = 0;  // the first frame not asked for yet
    std::optional<uint64_t> m_askedIndex;
};
