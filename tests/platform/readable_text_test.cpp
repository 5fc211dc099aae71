// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/readable_text.h"

#include <gtest/gtest.h>

// Checks that ReadableText keeps valid UTF-8 as it is and writes each byte of anything else as \x
// and two capital hex digits, using a table of good and broken sequences.
TEST(ReadableText, EscapesEveryByteThatIsNoPartOfAUtf8Character)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // The overlong, surrogate and too high rows are well formed bit patterns with forbidden
    // values: C0 AF would be U+002F, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000.
    const Row rows[] = {
        {"ASCII", "clip 1.avi", "clip 1.avi"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5"},
        {"bytes that no character starts with", "clip\377\376.avi", "clip\\xFF\\xFE.avi"},
        {"character cut short at the end", "tape\xD0", "tape\\xD0"},
        {"character cut short before ASCII", "\xE2\x82.avi", "\\xE2\\x82.avi"},
        {"lone continuation byte", "a\x80z", "a\\x80z"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ReadableText(row.bytes), row.shown) << row.name;
    }
}
