// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/ebml_cursor.h"

#include <algorithm>
#include <bit>

namespace {

// The length of a variable-length integer from its first byte: one more than
// the leading zero bits. A zero first byte would mean more than 8 bytes.
uint32_t VintLength(uint8_t first)
{
    // For example 0x1A is 00011010 in binary, with three leading zeros, so the integer takes 4
    // bytes; 0x80 gives 1 and 0x01 gives 8.
    return first == 0 ? 0 : static_cast<uint32_t>(std::countl_zero(first)) + 1;
}

constexpr uint32_t kLongestId = 4;
constexpr uint32_t kLongestVint = 8;

}  // namespace

// All reads of this class pass through here. It serves a request from the window where possible
// and otherwise refills the window from the requested position.
bool EbmlCursor::bytesAt(uint64_t position, std::span<uint8_t> into)
{
    // Comparing with the bytes left, rather than adding position and size, keeps a huge position
    // from wrapping round; the first test keeps the subtraction from going below zero.
    if (position > m_fileSize || into.size() > m_fileSize - position) {
        return false;
    }
    // Each test guards the subtraction in the next. With a window of 256 bytes from 1000, a
    // request for 8 bytes at 1250 finds only 6 left and causes a refill.
    const bool inWindow = position >= m_windowStart &&
                          position - m_windowStart <= m_windowBytes &&
                          into.size() <= m_windowBytes - (position - m_windowStart);
    if (!inWindow) {
        // A request larger than the window goes straight to the caller's span and leaves the
        // window as it was.
        if (into.size() > kWindowBytes) {
            return m_read(position, into);
        }
        m_windowStart = position;
        m_windowBytes = static_cast<size_t>(std::min<uint64_t>(kWindowBytes, m_fileSize - position));
        if (!m_read(position, std::span<uint8_t>(m_window.data(), m_windowBytes))) {
            // A failed read may have overwritten part of the window, so it is marked empty and its
            // bytes are not served later.
            m_windowBytes = 0;
            return false;
        }
    }
    std::copy_n(m_window.begin() + static_cast<ptrdiff_t>(position - m_windowStart), into.size(),
                into.begin());
    return true;
}

std::optional<std::pair<uint64_t, uint32_t>> EbmlCursor::vintAt(uint64_t position, uint64_t limit)
{
    uint8_t bytes[kLongestVint];
    if (position >= limit || !bytesAt(position, std::span<uint8_t>(bytes, 1))) {
        return std::nullopt;
    }
    const uint32_t length = VintLength(bytes[0]);
    // The first byte alone gives the length, so the rest is read only once the whole integer is
    // known to end by the limit.
    if (length == 0 || length > limit - position ||
        !bytesAt(position, std::span<uint8_t>(bytes, length))) {
        return std::nullopt;
    }
    // The mask drops the length marker: 0x40 0x02 has length 2, the mask is 0x3F, and the value is
    // 2.
    uint64_t value = bytes[0] & (0xFFu >> length);
    for (uint32_t i = 1; i < length; ++i) {
        value = value << 8 | bytes[i];
    }
    return std::pair{value, length};
}

std::optional<EbmlElement> EbmlCursor::elementAt(uint64_t position, uint64_t limit)
{
    uint8_t idBytes[kLongestId];
    if (position >= limit || !bytesAt(position, std::span<uint8_t>(idBytes, 1))) {
        return std::nullopt;
    }
    const uint32_t idLength = VintLength(idBytes[0]);
    // An id of up to 4 bytes fits the 32-bit field; a longer one counts as no valid header.
    if (idLength == 0 || idLength > kLongestId || idLength > limit - position ||
        !bytesAt(position, std::span<uint8_t>(idBytes, idLength))) {
        return std::nullopt;
    }
    EbmlElement element;
    element.headerStart = position;
    for (uint32_t i = 0; i < idLength; ++i) {
        // The marker bits stay in the id, unlike in the size, where vintAt removes them.
        element.id = element.id << 8 | idBytes[i];
    }
    const auto size = vintAt(position + idLength, limit);
    if (!size) {
        return std::nullopt;
    }
    element.dataStart = position + idLength + size->second;
    // All value bits set means "size unknown".
    const uint64_t unknown = (uint64_t{1} << (7 * size->second)) - 1;
    // A one-byte 0xFF has the value 127, equal to 2^7 - 1, so the size stays unset. The same 127
    // written in two bytes is an ordinary size, as the mark there is 16383.
    if (size->first != unknown) {
        element.size = size->first;
    }
    return element;
}

std::optional<uint64_t> EbmlCursor::unsignedOf(const EbmlElement& element)
{
    uint8_t bytes[8];
    // The size is checked before the span is made, so the read cannot overrun the 8-byte buffer.
    // An element of size 0 gives the value 0.
    if (!element.size || *element.size > sizeof bytes ||
        !bytesAt(element.dataStart, std::span<uint8_t>(bytes, *element.size))) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (uint64_t i = 0; i < *element.size; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::optional<std::string> EbmlCursor::textOf(const EbmlElement& element, size_t maxBytes)
{
    auto text = dataOf(element, maxBytes);
    if (text) {
        // Strings may be padded with zero bytes.
        text->erase(std::find(text->begin(), text->end(), '\0'), text->end());
    }
    return text;
}

std::optional<std::string> EbmlCursor::dataOf(const EbmlElement& element, size_t maxBytes)
{
    if (!element.size) {
        return std::nullopt;
    }
    // Taking the smaller size before allocating keeps a huge declared size from claiming more than
    // maxBytes. If the file ends before those bytes do, the answer is none, not a shortened
    // string.
    std::string text(static_cast<size_t>(std::min<uint64_t>(*element.size, maxBytes)), '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(text.data());
    if (!bytesAt(element.dataStart, std::span<uint8_t>(bytes, text.size()))) {
        return std::nullopt;
    }
    return text;
}
