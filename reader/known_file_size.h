// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "reader/binary_file.h"
#include "reader/recording_date.h"

// The size of the clip a reader reads, as last asked of the system. A read
// of a whole head fails by itself where the file ends, but a read of the
// date packs alone would not notice a clip cut short inside a frame's head,
// which the head's rule on the end of the file refuses. Such reads ask the
// size again every kDatePackReadsPerAsk reads: a clip cut short while a
// scan runs is noticed within that many frames, for a sixteenth of the cost
// of a size query per frame (a system call that took a cold scan on a fast
// disk a sixth of its time).
class KnownFileSize {
public:
    static constexpr uint32_t kDatePackReadsPerAsk = 16;

    void Ask(const BinaryFile& file)
    {
        m_bytes = file.Size();
        m_readsSinceAsked = 0;
    }
    void Forget()
    {
        m_bytes = 0;
        m_readsSinceAsked = 0;
    }
    // Before a read of the first `count` bytes of a frame.
    void BeforeRead(const BinaryFile& file, size_t count)
    {
        if (count < kFrameHeadBytes && ++m_readsSinceAsked >= kDatePackReadsPerAsk) {
            Ask(file);
        }
    }
    uint64_t Bytes() const { return m_bytes; }

private:
    uint64_t m_bytes = 0;
    uint32_t m_readsSinceAsked = 0;
};
