// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/readable_text.h"

#include <cstdint>

namespace {

bool IsContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 character at the start of bytes, or 0 when
// none starts there. Overlong forms, surrogates and code points beyond
// U+10FFFF are not valid.
size_t CharacterLength(std::string_view bytes)
{
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte gives the length; the smallest code point of each length
    // tells an overlong form.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    constexpr uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || lead > 0xF4) {
        return 0;
    }
    const uint32_t lowest = kLowest[length];
    if (bytes.size() < length) {
        return 0;
    }
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(at(i))) {
            return 0;
        }
        code = (code << 6) | (at(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= lowest && code <= 0x10FFFF && !surrogate ? length : 0;
}

}  // namespace

std::string ReadableText(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const size_t length = CharacterLength(bytes);
        if (length == 0) {
            const auto byte = static_cast<uint8_t>(bytes[0]);
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
            bytes.remove_prefix(1);
        } else {
            text.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return text;
}
