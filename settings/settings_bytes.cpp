// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_bytes.h"

#include <bit>

namespace {

// Offsets of the LOGFONTA fields in its 60 stored bytes.
constexpr size_t kHeightAt = 0;
// Five 32-bit fields lie 4 bytes apart up to offset 19, eight single-byte fields fill 20 to 27,
// and the face name takes the rest. Encoder and decoder share these offsets, so changing one makes
// blocks already stored decode wrongly.
constexpr size_t kWidthAt = 4;
constexpr size_t kEscapementAt = 8;
constexpr size_t kOrientationAt = 12;
constexpr size_t kWeightAt = 16;
constexpr size_t kItalicAt = 20;
constexpr size_t kUnderlineAt = 21;
constexpr size_t kStrikeOutAt = 22;
constexpr size_t kCharSetAt = 23;
constexpr size_t kOutPrecisionAt = 24;
constexpr size_t kClipPrecisionAt = 25;
constexpr size_t kQualityAt = 26;
constexpr size_t kPitchAndFamilyAt = 27;
constexpr size_t kFaceNameAt = 28;
constexpr size_t kFaceNameBytes = sizeof(LOGFONTA::lfFaceName);
// Stops the build if the face name no longer ends exactly at the block's end: 28 + 32 = 60.
static_assert(kFaceNameAt + kFaceNameBytes == kLogFontBytes);

// Writes bytes at to at + 3 with no range check, so at may be at most the span's size less 4. A
// height of -32 has the bits FFFFFFE0 and is stored as E0 FF FF FF.
void PutLe32(std::span<uint8_t> bytes, size_t at, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

int32_t GetLe32(std::span<const uint8_t> bytes, size_t at)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Widened before the shift, since a plain byte would become a signed int and one of 0x80
        // or more, shifted by 24, would reach its sign bit.
        bits |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

}  // namespace

std::array<uint8_t, kLogFontBytes> EncodeLogFont(const LOGFONTA& font)
{
    std::array<uint8_t, kLogFontBytes> bytes{};
    PutLe32(bytes, kHeightAt, font.lfHeight);
    PutLe32(bytes, kWidthAt, font.lfWidth);
    PutLe32(bytes, kEscapementAt, font.lfEscapement);
    PutLe32(bytes, kOrientationAt, font.lfOrientation);
    PutLe32(bytes, kWeightAt, font.lfWeight);
    bytes[kItalicAt] = font.lfItalic;
    bytes[kUnderlineAt] = font.lfUnderline;
    bytes[kStrikeOutAt] = font.lfStrikeOut;
    bytes[kCharSetAt] = font.lfCharSet;
    bytes[kOutPrecisionAt] = font.lfOutPrecision;
    bytes[kClipPrecisionAt] = font.lfClipPrecision;
    bytes[kQualityAt] = font.lfQuality;
    bytes[kPitchAndFamilyAt] = font.lfPitchAndFamily;
    for (size_t i = 0; i < kFaceNameBytes; ++i) {
        // Copies bytes after the name's NUL as well, so two fonts that differ only there give
        // different blocks.
        bytes[kFaceNameAt + i] = static_cast<uint8_t>(font.lfFaceName[i]);
    }
    return bytes;
}

LOGFONTA DecodeLogFont(std::span<const uint8_t, kLogFontBytes> bytes)
{
    // Starts uninitialized, so each field has to be assigned below.
    LOGFONTA font;
    font.lfHeight = GetLe32(bytes, kHeightAt);
    font.lfWidth = GetLe32(bytes, kWidthAt);
    font.lfEscapement = GetLe32(bytes, kEscapementAt);
    font.lfOrientation = GetLe32(bytes, kOrientationAt);
    font.lfWeight = GetLe32(bytes, kWeightAt);
    font.lfItalic = bytes[kItalicAt];
    font.lfUnderline = bytes[kUnderlineAt];
    font.lfStrikeOut = bytes[kStrikeOutAt];
    font.lfCharSet = bytes[kCharSetAt];
    font.lfOutPrecision = bytes[kOutPrecisionAt];
    font.lfClipPrecision = bytes[kClipPrecisionAt];
    font.lfQuality = bytes[kQualityAt];
    font.lfPitchAndFamily = bytes[kPitchAndFamilyAt];
    // Stops after index 30, leaving index 31 for the terminator.
    for (size_t i = 0; i + 1 < kFaceNameBytes; ++i) {
        font.lfFaceName[i] = static_cast<char>(bytes[kFaceNameAt + i]);
    }
    font.lfFaceName[kFaceNameBytes - 1] = '\0';
    return font;
}

std::array<uint8_t, kDoubleBytes> EncodeDouble(double value)
{
    // Takes the bit pattern, not a converted number: 1.0 becomes 3FF0000000000000 and is stored as
    // six zero bytes, F0, 3F.
    const auto bits = std::bit_cast<uint64_t>(value);
    std::array<uint8_t, kDoubleBytes> bytes{};
    for (size_t i = 0; i < kDoubleBytes; ++i) {
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

double DecodeDouble(std::span<const uint8_t, kDoubleBytes> bytes)
{
    uint64_t bits = 0;
    for (size_t i = 0; i < kDoubleBytes; ++i) {
        // The shift reaches 56, so the byte must be 64 bits wide first.
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}
