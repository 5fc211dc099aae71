// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Reads count bytes at a file position into the span; false when they are
// not all there.
using PositionedRead = std::function<bool(uint64_t position, std::span<uint8_t> into)>;

// One EBML element: its id (with the length marker, as the Matroska tables
// write ids), where its data starts, and its size (none: unknown, as a live
// recording writes the Segment and may write Clusters).
struct EbmlElement {
    uint32_t id = 0;
    uint64_t dataStart = 0;
    std::optional<uint64_t> size;
    uint64_t headerStart = 0;
};

// Bounded reading of EBML element headers and small values through a small
// window of the file, so that a walk over many small elements costs one
// read per window and a walk over large ones one short read per element.
// The window is short because the walk over a DV file jumps 144 KB from
// block to block: a 4 KiB window made the opening of an hour take twice as
// long in system time, for bytes never looked at.
class EbmlCursor {
public:
    EbmlCursor(const PositionedRead& read, uint64_t fileSize) : m_read(read), m_fileSize(fileSize)
    {
    }

    uint64_t fileSize() const { return m_fileSize; }
    // The element whose header starts at position and ends at or before
    // limit; none when no valid header lies there.
    std::optional<EbmlElement> elementAt(uint64_t position, uint64_t limit);
    // An unsigned integer element of at most 8 bytes.
    std::optional<uint64_t> unsignedOf(const EbmlElement& element);
    // The first at most maxBytes bytes of a known-size element's data.
    std::optional<std::string> dataOf(const EbmlElement& element, size_t maxBytes);
    // The same, cut at its first zero byte (the padding of a string).
    std::optional<std::string> textOf(const EbmlElement& element, size_t maxBytes);
    // A size-style variable-length integer at position (the length marker
    // removed), and its length in bytes.
    std::optional<std::pair<uint64_t, uint32_t>> vintAt(uint64_t position, uint64_t limit);

private:
    bool bytesAt(uint64_t position, std::span<uint8_t> into);

    static constexpr size_t kWindowBytes = 256;
    const PositionedRead& m_read;
    uint64_t m_fileSize;
    std::array<uint8_t, kWindowBytes> m_window{};
    uint64_t m_windowStart = 0;
    size_t m_windowBytes = 0;
};
