// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The number of code points in text, or none when text is not well-formed
// UTF-8 (overlong forms, surrogates and values above U+10FFFF are not).
// Written out here rather than borrowed from the code under test, so the two
// cannot share a mistake.
std::optional<size_t> Utf8CodePoints(std::string_view text);
