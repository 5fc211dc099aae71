// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/settings_values.h"

namespace {

using FontBytes = std::array<uint8_t, kLogFontBytes>;

// Pins the byte layouts in which fonts and doubles are stored, least significant byte first.
// Expected bytes are spelled out by hand, so an encoder and a decoder sharing one mistake cannot
// pass merely by agreeing with each other.
TEST(LogFontBytes, DefaultFontAtNinetySixDotsPerInch)
{
    FontBytes expected{};
    const uint8_t head[] = {
        0xE0, 0xFF, 0xFF, 0xFF,  // lfHeight -32
        0,    0,    0,    0,     // lfWidth
        0,    0,    0,    0,     // lfEscapement
        0,    0,    0,    0,     // lfOrientation
        0x90, 0x01, 0,    0,     // lfWeight 400
        0,    0,    0,           // italic, underline, strike-out
        1,                       // DEFAULT_CHARSET
        0,    0,                 // output and clip precision
        3,                       // NONANTIALIASED_QUALITY
        0,                       // pitch and family
        'A',  'r',  'i',  'a',  'l',
    };
    // The literal covers 33 bytes: 28 up to the face name, then "Arial". The other 27 stay zero,
    // so the name's padding is compared too.
    std::memcpy(expected.data(), head, sizeof head);

    EXPECT_EQ(EncodeLogFont(SettingsValues::DefaultCaptionFont(96)), expected);
}

TEST(LogFontBytes, EveryFieldAtItsOffsetLittleEndian)
{
    LOGFONTA font;
    font.lfHeight = 0x04030201;
    font.lfWidth = 0x08070605;
    font.lfEscapement = 0x0C0B0A09;
    font.lfOrientation = 0x100F0E0D;
    font.lfWeight = 0x14131211;
    font.lfItalic = 0x15;
    font.lfUnderline = 0x16;
    font.lfStrikeOut = 0x17;
    font.lfCharSet = 0x18;
    font.lfOutPrecision = 0x19;
    font.lfClipPrecision = 0x1A;
    font.lfQuality = 0x1B;
    font.lfPitchAndFamily = 0x1C;
    for (size_t i = 0; i + 1 < sizeof font.lfFaceName; ++i) {
        font.lfFaceName[i] = static_cast<char>(0x1D + i);
    }

    const FontBytes bytes = EncodeLogFont(font);
    // Each byte must equal its offset plus one, which exposes a swapped or shifted field: lfWeight
    // 0x14131211 sits at offsets 16 to 19 as 17, 18, 19, 20.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        EXPECT_EQ(bytes[i], i + 1) << "byte " << i;
    }
    EXPECT_EQ(bytes[59], 0);
    EXPECT_EQ(DecodeLogFont(bytes), font);
}

TEST(LogFontBytes, FaceNameWithoutNulIsCutToATerminatedString)
{
    FontBytes bytes{};
    // The name starts at offset 28 and fills all 32 bytes. Decoding gives up the last one for the
    // terminator, leaving 31 letters.
    std::memset(bytes.data() + 28, 'A', 32);

    const LOGFONTA font = DecodeLogFont(bytes);
    EXPECT_EQ(std::string(font.lfFaceName), std::string(31, 'A'));
}

TEST(DoubleBytes, StoredLeastSignificantByteFirst)
{
    using DoubleBytes = std::array<uint8_t, kDoubleBytes>;
    // All eight bytes of 0.08 are nonzero, so any misordering shows.
    const DoubleBytes of008{0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0xB4, 0x3F};
    const DoubleBytes of075{0, 0, 0, 0, 0, 0, 0xE8, 0x3F};

    EXPECT_EQ(EncodeDouble(0.08), of008);
    EXPECT_EQ(EncodeDouble(0.75), of075);
    EXPECT_EQ(DecodeDouble(of008), 0.08);
    EXPECT_EQ(DecodeDouble(of075), 0.75);
    EXPECT_EQ(DecodeDouble(EncodeDouble(-1.0 / 3.0)), -1.0 / 3.0);
}

}  // namespace
