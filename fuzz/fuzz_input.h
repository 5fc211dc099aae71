// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Takes typed values from the front of a fuzz input. When the bytes run out
// every value reads as zero and every text as empty, so an entry never needs
// to check what is left before asking.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_bytes(data, size) {}

    uint8_t Byte();
    uint16_t Le16();
    uint32_t Le32();
    bool Flag() { return (Byte() & 1) != 0; }
    // A value from first to last, both included; first must not exceed last.
    int64_t InRange(int64_t first, int64_t last);
    // A double made of eight bytes as they are: NaN, infinities and
    // subnormals included.
    double Double();
    // Up to maxBytes bytes, ending early at a NUL byte, which is consumed.
    std::string Text(size_t maxBytes);
    // Whatever is left.
    std::span<const uint8_t> Rest();
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

// Ends the process with a message when a property that must hold does not; the
// fuzzer keeps the input, the replay program names it.
void FuzzCheck(bool holds, const char* property);
