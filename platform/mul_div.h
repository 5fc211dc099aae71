// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// a * b / c computed in 64 bits and rounded to the nearest integer (halves away
// from zero); -1 when c is 0 or the result does not fit 32 bits. Font heights
// are converted between points and pixels with it.
constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) {
        return -1;
    }
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c > 0 ? c : -static_cast<int64_t>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude =
        ((product < 0 ? -product : product) + half) / (c > 0 ? c : -static_cast<int64_t>(c));
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN) {
        return -1;
    }
    return static_cast<int32_t>(result);
}

static_assert(MulDiv(24, 96, 72) == 32);
static_assert(MulDiv(24, 120, 72) == 40);
static_assert(MulDiv(-3, 1, 2) == -2);
