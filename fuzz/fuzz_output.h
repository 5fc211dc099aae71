// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Writes values in the order and form in which FuzzInput takes them, for seed
// inputs that start the fuzzer on meaningful ground.
class FuzzOutput {
public:
    FuzzOutput& Byte(uint8_t value);
    FuzzOutput& Le16(uint16_t value);
    FuzzOutput& Le32(uint32_t value);
    FuzzOutput& Flag(bool value) { return Byte(value ? 1 : 0); }
    // value as FuzzInput::InRange(first, last) reads it back.
    FuzzOutput& InRange(int64_t first, int64_t value);
    FuzzOutput& Double(double value);
    // The text and the NUL that ends it.
    FuzzOutput& Text(std::string_view text);
    FuzzOutput& Bytes(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& Data() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
