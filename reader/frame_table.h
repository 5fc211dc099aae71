// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "reader/frame_source.h"

// The largest DV frame: a 1080-line DVCPRO HD frame of 10 DIF channels is
// 576000 bytes; a container that lists a larger "frame" is damaged.
inline constexpr uint32_t kLargestDvFrameBytes = 1u << 20;

// The frames of a clip where a container puts them: evenly spaced from the
// start of the file (raw DV), or each where the container's index says.
class FrameTable {
public:
    FrameTable() = default;
    static FrameTable Uniform(uint32_t count, uint32_t frameBytes);
    static FrameTable Listed(std::vector<FrameExtent> frames);

    uint32_t size() const { return m_count; }
    // The frames of a listed table; empty for a uniform one.
    std::span<const FrameExtent> listed() const { return m_listed; }
    // None for a frame the table does not hold.
    std::optional<FrameExtent> entry(uint32_t n) const
    {
        if (n >= m_count) {
            return std::nullopt;
        }
        if (m_listed.empty()) {
            return FrameExtent{uint64_t{n} * m_frameBytes, m_frameBytes};
        }
        return m_listed[n];
    }

private:
    uint32_t m_count = 0;
    uint32_t m_frameBytes = 0;  // of a uniform table
    std::vector<FrameExtent> m_listed;
};

// Why a container's list of frames cannot be used.
enum class ExtentProblem {
    None,
    PastEnd,   // a frame reaches past the end of the file: the file is cut short
    NotAFrame  // a frame smaller than its first DIF sequence, or larger than any DV frame
};

// Checks every listed frame against a file of fileSize bytes, so that no read
// of a frame can run past the file's end (written so that nothing wraps).
ExtentProblem CheckFrameExtents(std::span<const FrameExtent> frames, uint64_t fileSize);
