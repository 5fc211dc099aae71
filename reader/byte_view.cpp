// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/byte_view.h"

#include <algorithm>
#include <cstring>

// Tests, finds, copies and cuts byte ranges inside a bounded view. TagAt, FindTag and CopyTo ask
// Holds before touching memory, and Clamped bounds its range itself, so an offset or size beyond
// the view gives a negative answer or a shorter view.
bool ByteView::TagAt(size_t offset, std::string_view fourcc) const
{
    return fourcc.size() == 4 && Holds(offset, 4) &&
           std::memcmp(m_bytes.data() + offset, fourcc.data(), 4) == 0;
}

std::optional<size_t> ByteView::FindTag(std::string_view fourcc, size_t from) const
{
    if (fourcc.size() != 4) {
        return std::nullopt;
    }
    // memchr finds candidates for the first byte quickly; a candidate counts
    // only when all four bytes lie inside the view.
    const uint8_t* const data = m_bytes.data();
    const auto first = static_cast<unsigned char>(fourcc[0]);
    for (size_t at = from; Holds(at, 4);) {
        // Searches only starts with room for four bytes: in a 10-byte view with at 2, it covers 5
        // bytes, offsets 2 to 6. Holds has ruled out wrap-around in the subtraction.
        const void* hit = std::memchr(data + at, first, m_bytes.size() - 3 - at);
        if (hit == nullptr) {
            break;
        }
        at = static_cast<size_t>(static_cast<const uint8_t*>(hit) - data);
        if (std::memcmp(data + at, fourcc.data(), 4) == 0) {
            return at;
        }
        ++at;
    }
    return std::nullopt;
}

bool ByteView::CopyTo(size_t offset, std::span<uint8_t> destination) const
{
    if (!Holds(offset, destination.size())) {
        return false;
    }
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), destination.size(),
                destination.begin());
    return true;
}

ByteView ByteView::Clamped(size_t offset, size_t count) const
{
    if (offset > m_bytes.size()) {
        return ByteView();
    }
    // Comparing count with the remainder avoids overflow in offset + count.
    return ByteView(m_bytes.subspan(offset, std::min(count, m_bytes.size() - offset)));
}
