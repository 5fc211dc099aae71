// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/utf8_text.h"

#include <cstdint>

namespace {

// Length of the sequence that lead opens, 0 for a byte that opens none.
size_t SequenceLength(uint8_t lead)
{
    if (lead < 0x80) return 1;
    // C0 and C1 open nothing, since two bytes led by them could only spell a value below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::optional<size_t> Utf8CodePoints(std::string_view text)
{
    size_t count = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = SequenceLength(uint8_t(text[at]));
        // Since at is below text.size(), the subtraction cannot wrap, and this check keeps the
        // loop below from reading past the end.
        if (length == 0 || text.size() - at < length) {
            return std::nullopt;
        }
        // The shift leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        uint32_t value = length == 1 ? uint8_t(text[at]) : uint8_t(text[at]) & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            const uint8_t next = uint8_t(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            value = value << 6 | (next & 0x3F);
        }
        // Indexed by length. E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong.
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        at += length;
        ++count;
    }
    return count;
}
