// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_font.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFontInfo>
#include <QFontMetrics>
#include <climits>
#include <cstring>
#include <set>

#include "render/memory_canvas.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"
#include "settings/settings_values.h"

namespace {

// Starting record of the CaptionFont tests, which change only the fields they examine. Two of them
// take it unchanged and so also depend on the height and face that the settings supply.
LOGFONTA defaultFont()
{
    return SettingsValues::DefaultCaptionFont(96);
}

// The sign of the height chooses its meaning: negative is the em size, positive the whole cell,
// and zero leaves the size to CaptionFont.
LOGFONTA withHeight(int32_t height)
{
    LOGFONTA font = defaultFont();
    font.lfHeight = height;
    return font;
}

TEST(CaptionFont, NegativeHeightIsTheEmInPixels)
{
    // The expected size is computed as -height, so INT32_MIN cannot join this list: negating it
    // overflows. The test of bounded heights covers it with a constant instead.
    for (const int32_t height : {-8, -32, -40, -100}) {
        EXPECT_EQ(CaptionFont(withHeight(height)).pixelSize(), -height) << "height " << height;
    }
}

TEST(CaptionFont, PositiveHeightIsTheCellHeight)
{
    for (const int32_t height : {12, 20, 36, 100}) {
        // Ascent plus descent is the cell the positive height asks for. QFont holds whole pixel
        // sizes, so not every cell can be met exactly: for 36, anything from 35 to 37 passes.
        const QFontMetrics metrics(CaptionFont(withHeight(height)));
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), height, 1) << "height " << height;
        // The em is smaller than the cell. Taking a positive height as the em, as for negative
        // ones, would give equality here and fail.
        EXPECT_LT(CaptionFont(withHeight(height)).pixelSize(), height) << "height " << height;
    }
}

TEST(CaptionFont, DefaultFontIsArialAs32PixelLiberationSans)
{
    const QFont font = CaptionFont(defaultFont());
    EXPECT_EQ(font.pixelSize(), 32);
    // QFontInfo reports the font that was really matched, while QFont::family() returns only the
    // name asked for. The test therefore needs Liberation Sans installed.
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(QFontMetrics(font).height(), 36);
}

TEST(CaptionFont, ZeroHeightGivesAUsableDefaultSize)
{
    EXPECT_GT(QFontMetrics(CaptionFont(withHeight(0))).height(), 0);
}

TEST(CaptionFont, HeightsFromADamagedFileAreBounded)
{
    EXPECT_EQ(CaptionFont(withHeight(INT32_MIN)).pixelSize(), kCaptionFontMaxPixels);
    EXPECT_EQ(CaptionFont(withHeight(-1'000'000)).pixelSize(), kCaptionFontMaxPixels);
    // A positive height goes through the font's metrics before it becomes an em, so only the upper
    // bound is checked, not an exact size.
    EXPECT_LE(CaptionFont(withHeight(INT32_MAX)).pixelSize(), kCaptionFontMaxPixels);
}

TEST(CaptionFont, WeightStyleAndDecorationsCarryOver)
{
    struct Case {
        int32_t lfWeight;
        int expectedWeight;
    };
    // Weights of 0 and below become 400, and 5000 is cut to 1000, the top of QFont's range.
    for (const Case c : {Case{0, 400}, Case{400, 400}, Case{700, 700}, Case{900, 900},
                         Case{5000, 1000}, Case{-3, 400}}) {
        LOGFONTA font = defaultFont();
        font.lfWeight = c.lfWeight;
        EXPECT_EQ(CaptionFont(font).weight(), c.expectedWeight) << "lfWeight " << c.lfWeight;
    }
    LOGFONTA styled = defaultFont();
    styled.lfItalic = 1;
    // Each flag is a byte in which any nonzero value counts as set, not just 1.
    styled.lfUnderline = 0xFF;
    styled.lfStrikeOut = 1;
    const QFont font = CaptionFont(styled);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    const QFont plain = CaptionFont(defaultFont());
    EXPECT_FALSE(plain.italic() || plain.underline() || plain.strikeOut());
}

TEST(CaptionFont, FaceNameWithoutTerminatorIsReadToTheFieldsEnd)
{
    LOGFONTA font = defaultFont();
    // Fills the whole field and leaves no NUL. A read that looks for a terminator would run on
    // into whatever follows the record.
    std::memset(font.lfFaceName, 'Q', sizeof font.lfFaceName);
    // family() gives back the requested name, so no font called by 32 letters Q has to exist.
    EXPECT_EQ(CaptionFont(font).family(), QString(32, QLatin1Char('Q')));
}

TEST(CaptionFont, IsNeverAntialiased)
{
    EXPECT_TRUE(CaptionFont(defaultFont()).styleStrategy() & QFont::NoAntialias);
}

struct LookCase {
    const char* name;
    int32_t height;
    int32_t weight;
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    friend void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }
};

class CaptionFontLook : public testing::TestWithParam<LookCase> {};

// Whatever the look, a drawn subpicture holds only the three key colours: no
// grey edge from antialiasing, no coloured fringe from subpixel rendering,
// also for sizes too large for the glyph cache, which are filled as paths.
TEST_P(CaptionFontLook, DrawsOnlyTheThreeKeyColours)
{
    SettingsValues settings;
    settings.font.lfHeight = GetParam().height;
    settings.font.lfWeight = GetParam().weight;
    settings.font.lfItalic = GetParam().italic;
    settings.font.lfUnderline = GetParam().underline;
    settings.font.lfStrikeOut = GetParam().strikeOut;
    settings.y = 0.1;
    MemoryCanvas canvas;
    // Stops the test if there is no canvas, since the drawing and the pixel loop below need one.
    ASSERT_TRUE(canvas.Create(720, 576));
    DrawSubpictureCanvas(canvas, settings, "09:03:07\n07.05.02 &Wg");

    std::set<QRgb> colours;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // The mask drops the alpha byte, so pixels are compared by red, green and blue alone.
            colours.insert(canvas.Image().pixel(x, y) & 0xFFFFFF);
        }
    }
    // Set equality works both ways: a fourth colour fails, and so does a missing one, which
    // catches an empty picture.
    EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xFF0000, 0xFFFFFF}));
}

INSTANTIATE_TEST_SUITE_P(
    Looks, CaptionFontLook,
    testing::Values(LookCase{"Default", -32, 400, 0, 0, 0}, LookCase{"Small", -9, 400, 0, 0, 0},
                    LookCase{"BoldItalic", -32, 700, 1, 0, 0},
                    LookCase{"UnderlinedStruckOut", -32, 400, 0, 1, 1},
                    LookCase{"CellHeight", 48, 400, 0, 0, 0},
                    LookCase{"BeyondTheGlyphCache", -150, 400, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
