// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_input.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

uint8_t FuzzInput::Byte()
{
    return m_at < m_bytes.size() ? m_bytes[m_at++] : 0;
}

uint16_t FuzzInput::Le16()
{
    // The low byte is read in its own statement because C++ leaves the order in which the operands
    // of | are evaluated open.
    const uint16_t low = Byte();
    return uint16_t(low | Byte() << 8);
}

uint32_t FuzzInput::Le32()
{
    const uint32_t low = Le16();
    return low | uint32_t(Le16()) << 16;
}

int64_t FuzzInput::InRange(int64_t first, int64_t last)
{
    // Unsigned subtraction gives the distance even when the range crosses zero: -5 to 5 gives 10.
    const uint64_t span = uint64_t(last) - uint64_t(first);
    const uint64_t raw = uint64_t(Le32()) << 32 | Le32();
    // For the full 64-bit range span + 1 would wrap to zero and divide by it, so raw serves as is.
    // Otherwise, with -5 to 5, raw 23 gives 23 % 11 = 1, hence -4.
    const uint64_t offset = span == UINT64_MAX ? raw : raw % (span + 1);
    return int64_t(uint64_t(first) + offset);
}

double FuzzInput::Double()
{
    const uint64_t low = Le32();
    return std::bit_cast<double>(low | uint64_t(Le32()) << 32);
}

std::string FuzzInput::Text(size_t maxBytes)
{
    std::string text;
    // Stopping at maxBytes leaves a following NUL unread, so the next Text call would come back
    // empty.
    while (text.size() < maxBytes && m_at < m_bytes.size()) {
        const char c = char(m_bytes[m_at++]);
        if (c == '\0') {
            break;
        }
        text += c;
    }
    return text;
}

std::span<const uint8_t> FuzzInput::Rest()
{
    const auto rest = m_bytes.subspan(m_at);
    m_at = m_bytes.size();
    return rest;
}

void FuzzCheck(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", property);
        std::abort();
    }
}
