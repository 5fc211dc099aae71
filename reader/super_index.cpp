// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/super_index.h"

#include <algorithm>

#include "reader/avi_layout.h"
#include "reader/byte_view.h"

// Turns the payload into a list of entries, each carrying the sum of the durations before it,
// which Locate then searches by halves. Parsing is all or nothing: a bad count or an unreadable
// field yields no index at all. The first frames start at 0 and never decrease, and the search
// relies on that order.
std::optional<SuperIndex> SuperIndex::FromPayload(std::vector<uint8_t> payload)
{
    const ByteView view(payload);
    const auto inUse = view.Le32(avi::kSuperIndexEntriesInUse);
    if (!inUse || view.size() < avi::kSuperIndexHeaderBytes) {
        return std::nullopt;
    }
    const size_t held = (view.size() - avi::kSuperIndexHeaderBytes) / avi::kSuperIndexEntryBytes;
    // Checked before the reserve, so a damaged count cannot ask for more memory than the payload
    // justifies.
    if (*inUse > held) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    entries.reserve(*inUse);
    uint64_t firstFrame = 0;
    for (uint32_t i = 0; i < *inUse; ++i) {
        const size_t entry = avi::kSuperIndexHeaderBytes + size_t{i} * avi::kSuperIndexEntryBytes;
        const auto offset = view.Le64(entry + avi::kSuperEntryOffset);
        const auto size = view.Le32(entry + avi::kSuperEntrySize);
        const auto duration = view.Le32(entry + avi::kSuperEntryDuration);
        if (!offset || !size || !duration) {
            return std::nullopt;
        }
        entries.push_back({firstFrame, *offset, *size, *duration});
        firstFrame += *duration;
    }
    return SuperIndex(std::move(entries));
}

uint32_t SuperIndex::EntriesInUse() const
{
    return static_cast<uint32_t>(m_entries.size());
}

// The entry is the last one that begins at or before n; entries of no
// frames begin where the next one does and are passed over.
std::optional<SuperIndex::Location> SuperIndex::Locate(uint32_t n) const
{
    const auto after = std::upper_bound(
        m_entries.begin(), m_entries.end(), uint64_t{n},
        [](uint64_t frame, const Entry& entry) { return frame < entry.firstFrame; });
    if (after == m_entries.begin()) {
        return std::nullopt;
    }
    const Entry& entry = *(after - 1);
    const uint64_t frameInChunk = n - entry.firstFrame;
    // With durations 10, 0 and 5 the entries begin at 0, 10 and 10: frame 10 gives the third entry
    // at 0, while frame 15 gives 5, past its end.
    if (frameInChunk >= entry.duration) {
        return std::nullopt;
    }
    return Location{entry.chunkOffset, static_cast<uint32_t>(frameInChunk), entry.chunkBytes};
}
