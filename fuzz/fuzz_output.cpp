// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_output.h"

#include <bit>

FuzzOutput& FuzzOutput::Byte(uint8_t value)
{
    m_bytes.push_back(value);
    return *this;
}

FuzzOutput& FuzzOutput::Le16(uint16_t value)
{
    return Byte(uint8_t(value)).Byte(uint8_t(value >> 8));
}

FuzzOutput& FuzzOutput::Le32(uint32_t value)
{
    return Le16(uint16_t(value)).Le16(uint16_t(value >> 16));
}

// The value must lie within the range the reader will use: the offset is then smaller than the
// reader's modulus and survives it. First -5 and value -4 store offset 1.
FuzzOutput& FuzzOutput::InRange(int64_t first, int64_t value)
{
    // FuzzInput reads the high word first.
    const uint64_t offset = uint64_t(value) - uint64_t(first);
    return Le32(uint32_t(offset >> 32)).Le32(uint32_t(offset));
}

FuzzOutput& FuzzOutput::Double(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    return Le32(uint32_t(bits)).Le32(uint32_t(bits >> 32));
}

FuzzOutput& FuzzOutput::Text(std::string_view text)
{
    // A NUL inside the text would end it early when read back, with the remainder taken as the
    // next values.
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return Byte(0);
}

// No length or terminator is written, so the reader must know the size or take these bytes through
// Rest.
FuzzOutput& FuzzOutput::Bytes(std::span<const uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}
