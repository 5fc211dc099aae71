// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/super_index.h"

#include "reader/avi_layout.h"
#include "reader/byte_view.h"

std::optional<SuperIndex> SuperIndex::FromPayload(std::vector<uint8_t> payload)
{
    const ByteView view(payload);
    const auto inUse = view.Le32(avi::kSuperIndexEntriesInUse);
    if (!inUse || view.size() < avi::kSuperIndexHeaderBytes) {
        return std::nullopt;
    }
    const size_t held = (view.size() - avi::kSuperIndexHeaderBytes) / avi::kSuperIndexEntryBytes;
    if (*inUse > held) {
        return std::nullopt;
    }
    return SuperIndex(std::move(payload));
}

uint32_t SuperIndex::EntriesInUse() const
{
    return ByteView(m_payload).Le32(avi::kSuperIndexEntriesInUse).value_or(0);
}

std::optional<SuperIndex::Location> SuperIndex::Locate(uint32_t n) const
{
    const ByteView view(m_payload);
    const uint32_t inUse = EntriesInUse();
    for (uint32_t i = 0; i < inUse; ++i) {
        const size_t entry = avi::kSuperIndexHeaderBytes + size_t{i} * avi::kSuperIndexEntryBytes;
        const auto offset = view.Le64(entry + avi::kSuperEntryOffset);
        const auto duration = view.Le32(entry + avi::kSuperEntryDuration);
        if (!offset || !duration) {
            return std::nullopt;
        }
        if (n < *duration) {
            return Location{*offset, n};
        }
        n -= *duration;
    }
    return std::nullopt;
}
