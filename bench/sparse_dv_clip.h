#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_time.h"

// A long PAL DV clip made cheaply: a type 1 AVI ("iavs" stream, "dvsd"
// handler, "idx1" index) whose frame chunks hold only their first DIF
// sequence, and of that only the VAUX packs that carry the 50/60-field flag
// and the recording date and time. Everything else is left as a hole in a
// sparse file, so an hour of frames costs about one page of disk per frame.
class SparseDvClip {
public:
    static constexpr uint32_t kFramesPerSecond = 25;

    // Writes frameCount frames whose recording time starts at first and
    // advances one second every 25 frames. False when the file cannot be
    // written.
    bool Write(const std::string& path, uint32_t frameCount, const SYSTEMTIME& first);

    // File position of each frame's data, as the index gives it.
    const std::vector<uint64_t>& framePositions() const { return m_framePositions; }

private:
    std::vector<uint64_t> m_framePositions;
};
