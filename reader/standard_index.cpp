// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/standard_index.h"

#include "reader/avi_layout.h"

bool StandardIndexView::IndexesChunks() const
{
    return m_chunk.U8(avi::kStdIndexType) == avi::kIndexOfChunks;
}

std::optional<uint64_t> StandardIndexView::DataPosition(uint32_t n) const
{
    const auto subType = m_chunk.U8(avi::kStdIndexSubType);
    const auto inUse = m_chunk.Le32(avi::kStdIndexEntriesInUse);
    const auto base = m_chunk.Le64(avi::kStdIndexBaseOffset);
    if (!subType || !inUse || !base || n >= *inUse) {
        return std::nullopt;
    }
    // Field indexes add a second field's offset to each entry (dwOffset,
    // dwSize, dwOffsetField2); frame indexes have dwOffset and dwSize.
    const size_t entryBytes = *subType == avi::kIndexSubTypeFields ? 12 : 8;
    const size_t entry = avi::kStdIndexHeaderBytes + size_t{n} * entryBytes;
    const auto offset = m_chunk.Le32(entry);
    if (!offset || !m_chunk.Holds(entry, entryBytes)) {
        return std::nullopt;
    }
    if (*offset > UINT64_MAX - *base) {
        return std::nullopt;  // the sum would wrap onto a small, wrong position
    }
    return *base + *offset;  // a sum past the end of the file is caught by the read
}
