// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/byte_view.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks that a ByteView answers none, false or a shorter view instead of reaching past its bytes.
// The tag "avih" stands at offset 1, a number at 5 to 8, and a lone "a" at the last offset, 9.
constexpr std::array<uint8_t, 10> kBytes{'x', 'a', 'v', 'i', 'h', 0x01, 0x02, 0x03, 0x04, 'a'};

TEST(ByteView, FieldsThatDoNotFitAnswerNone)
{
    const ByteView view(kBytes);
    EXPECT_EQ(view.Le32(5), 0x04030201u);
    // 7 + 4 = 11 is one byte more than the view holds.
    EXPECT_EQ(view.Le32(7), std::nullopt);
    EXPECT_EQ(view.Le16(9), std::nullopt);
    EXPECT_EQ(view.U8(10), std::nullopt);
    // With a 64-bit size_t, SIZE_MAX - 2 + 8 would wrap to 5 and seem to fit.
    EXPECT_EQ(view.Le64(SIZE_MAX - 2), std::nullopt);  // no wrap of offset + size
    std::array<uint8_t, 4> out{};
    EXPECT_FALSE(view.CopyTo(7, out));
    EXPECT_TRUE(view.CopyTo(6, out));
}

TEST(ByteView, FindTagNeedsTheWholeMatchInside)
{
    const ByteView view(kBytes);
    EXPECT_EQ(view.FindTag("avih"), 1u);
    EXPECT_EQ(view.FindTag("avih", 2), std::nullopt);
    // "a" at the last byte starts no match that fits.
    EXPECT_EQ(view.FindTag("a\x01\x02\x03"), std::nullopt);
    EXPECT_EQ(view.Clamped(0, 4).FindTag("avih"), std::nullopt);
    EXPECT_EQ(view.FindTag("avih", 100), std::nullopt);
}

TEST(ByteView, ClampedStopsAtTheEnd)
{
    const ByteView view(kBytes);
    EXPECT_EQ(view.Clamped(8, 1000).size(), 2u);
    EXPECT_EQ(view.Clamped(11, 1).size(), 0u);
}

}  // namespace
