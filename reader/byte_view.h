// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// A read-only window on bytes taken from a file. Every read checks offset and
// size against the window first, so a field that does not lie wholly inside
// answers "none" instead of reading past the end. Multi-byte fields are
// little-endian, as everywhere in RIFF.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t size() const { return m_bytes.size(); }
    std::span<const uint8_t> bytes() const { return m_bytes; }

    // True when count bytes from offset lie inside the view.
    bool Holds(size_t offset, size_t count) const
    {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }

    // Inline: the scan reads index fields for every frame.
    std::optional<uint8_t> U8(size_t offset) const;
    std::optional<uint16_t> Le16(size_t offset) const;
    std::optional<uint32_t> Le32(size_t offset) const;
    std::optional<uint64_t> Le64(size_t offset) const;

    // True when the four bytes at offset are the code, compared exactly
    // (four-character codes are case-sensitive).
    bool TagAt(size_t offset, std::string_view fourcc) const;

    // The first offset at or after from where the four bytes of fourcc occur,
    // stepping one byte at a time; a match must fit wholly in the view.
    std::optional<size_t> FindTag(std::string_view fourcc, size_t from = 0) const;

    // Copies destination.size() bytes from offset; false, copying nothing,
    // when they do not all lie inside the view.
    bool CopyTo(size_t offset, std::span<uint8_t> destination) const;

    // The part from offset of at most count bytes, cut to the view's end.
    ByteView Clamped(size_t offset, size_t count) const;

private:
    std::span<const uint8_t> m_bytes;
};

inline std::optional<uint8_t> ByteView::U8(size_t offset) const
{
    if (!Holds(offset, 1)) {
        return std::nullopt;
    }
    return m_bytes[offset];
}

inline std::optional<uint16_t> ByteView::Le16(size_t offset) const
{
    if (!Holds(offset, 2)) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
}

inline std::optional<uint32_t> ByteView::Le32(size_t offset) const
{
    if (!Holds(offset, 4)) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) {
        value = value << 8 | m_bytes[offset + i];
    }
    return value;
}

inline std::optional<uint64_t> ByteView::Le64(size_t offset) const
{
    if (!Holds(offset, 8)) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (size_t i = 8; i-- > 0;) {
        value = value << 8 | m_bytes[offset + i];
    }
    return value;
}
