// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The OpenDML super index of one stream: the payload of its "indx" chunk, a
// list of standard index chunks with the number of frames each covers. Only
// entries that the payload really holds are ever read, whatever count its
// header claims. The entries are read once, with the first frame of each,
// so a lookup is a search instead of a walk through every entry before it.
class SuperIndex {
public:
    struct Location {
        uint64_t chunkOffset;   // file position of the standard index chunk
        uint32_t frameInChunk;  // the frame's number within that chunk
        uint32_t chunkBytes;    // the chunk's size as the super index gives it
    };

    // None when the payload is shorter than its header or claims more entries
    // in use than it holds.
    static std::optional<SuperIndex> FromPayload(std::vector<uint8_t> payload);

    uint32_t EntriesInUse() const;
    // The standard index that holds frame n; none beyond the entries in use.
    std::optional<Location> Locate(uint32_t n) const;

private:
    struct Entry {
        uint64_t firstFrame;  // the sum of the durations before it
        uint64_t chunkOffset;
        uint32_t chunkBytes;
        uint32_t duration;
    };

    explicit SuperIndex(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    std::vector<Entry> m_entries;
};
