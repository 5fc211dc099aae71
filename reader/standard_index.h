// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "reader/byte_view.h"

// An OpenDML standard index chunk ("ix##"), read from its tag on: a base
// offset and one entry per frame giving the frame data's offset from it.
class StandardIndexView {
public:
    explicit StandardIndexView(ByteView chunk) : m_chunk(chunk) {}

    // True for an index of data chunks (bIndexType 1), the only kind that
    // gives frame positions.
    bool IndexesChunks() const;
    // The file position of entry n's data; none when n is not among the
    // entries in use or the entry lies beyond the chunk's bytes.
    std::optional<uint64_t> DataPosition(uint32_t n) const;

private:
    ByteView m_chunk;
};
