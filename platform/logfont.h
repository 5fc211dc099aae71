// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The caption font as the settings file stores it: 60 bytes, little-endian, in
// this field order. The record is converted to and from those bytes explicitly
// (settings/), never by copying memory, so its in-memory layout may not matter;
// the static_assert keeps it equal anyway for readers of a debugger dump.
struct LOGFONTA {
    int32_t lfHeight = 0;  // < 0: pixel height of the em; > 0: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;  // 400 normal, 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;  // 3: drawn without antialiasing
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};  // NUL-padded

    friend bool operator==(const LOGFONTA&, const LOGFONTA&) = default;
};

static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored as 60 bytes");

inline constexpr uint8_t kNonAntialiasedQuality = 3;
inline constexpr uint8_t kDefaultCharSet = 1;
