// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/frame_table.h"

#include <algorithm>
#include <utility>

// Makes the two kinds of frame table and checks a container's listed extents against the file's
// size before a reader uses them.
FrameTable FrameTable::Uniform(uint32_t count, uint32_t frameBytes)
{
    FrameTable table;
    table.m_count = count;
    table.m_frameBytes = frameBytes;
    return table;
}

FrameTable FrameTable::Listed(std::vector<FrameExtent> frames)
{
    FrameTable table;
    // Counted before the move below empties the vector.
    table.m_count = static_cast<uint32_t>(std::min<size_t>(frames.size(), UINT32_MAX));
    table.m_listed = std::move(frames);
    return table;
}

ExtentProblem CheckFrameExtents(std::span<const FrameExtent> frames, uint64_t fileSize)
{
    for (const FrameExtent& frame : frames) {
        if (frame.size < kFrameHeadBytes || frame.size > kLargestDvFrameBytes) {
            return ExtentProblem::NotAFrame;
        }
        // The subtraction cannot wrap: with 1000000 bytes, position 900000 and size 120000, only
        // 100000 remain, so PastEnd.
        if (frame.position > fileSize || frame.size > fileSize - frame.position) {
            return ExtentProblem::PastEnd;
        }
    }
    return ExtentProblem::None;
}
