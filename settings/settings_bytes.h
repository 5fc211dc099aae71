// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/logfont.h"

// The byte blocks of the settings file, least significant byte first,
// converted field by field so that they do not depend on the compiler's
// layout or the machine's byte order.

inline constexpr size_t kLogFontBytes = 60;
inline constexpr size_t kDoubleBytes = 8;

std::array<uint8_t, kLogFontBytes> EncodeLogFont(const LOGFONTA& font);
// The face name is cut to 31 characters when the stored 32 bytes hold no NUL,
// so it is always a terminated string.
LOGFONTA DecodeLogFont(std::span<const uint8_t, kLogFontBytes> bytes);

// The 8 bytes of the IEEE 754 binary64 value.
std::array<uint8_t, kDoubleBytes> EncodeDouble(double value);
double DecodeDouble(std::span<const uint8_t, kDoubleBytes> bytes);
