// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/color_static.h"

#include <gtest/gtest.h>

#include "ui/dialog_builder.h"
#include "widget_pixels.h"

namespace {

// Paints a CColorStatic for a few colour and text combinations and checks the resulting pixels. A
// case gives the colours twice, as the 0x00BBGGRR numbers set on the control and as the QColor
// values expected in the image, so a swapped red and blue shows up: 0x00FF0000 must come out as
// QColor(0, 0, 255). The parameterised test runs once per row of the table, and a separate test
// covers the default colours.
struct StaticCase {
    const char* name;
    uint32_t back, text;
    const char* shown;
    QColor fill, ink;
};

// The appearance page's uses: a transparency value in the defaults, a dark
// swatch with white ink, a light swatch with black ink.
const StaticCase kCases[] = {
    {"TransparencyValue", 0x00FFFFFF, 0x00000000, "67%", QColor(255, 255, 255), QColor(0, 0, 0)},
    {"BlueSwatch", 0x00FF0000, 0x00FFFFFF, "1", QColor(0, 0, 255), QColor(255, 255, 255)},
    {"YellowSwatch", 0x0000FFFF, 0x00000000, "7", QColor(255, 255, 0), QColor(0, 0, 0)},
};

// Googletest finds this overload through the type's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const StaticCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColorStatic : public testing::TestWithParam<StaticCase> {};

TEST_P(ColorStatic, FillsItsRectangleAndCentresItsTextInItsInk)
{
    const StaticCase& c = GetParam();
    CColorStatic box;
    box.setFont(DialogFont("MS Sans Serif", 8));
    box.resize(DialogUnitsToPixels(46, 142, 24, 12).size());
    box.m_clrBack = c.back;
    box.m_clrText = c.text;
    box.setText(QString::fromLatin1(c.shown));

    const QImage image = PaintedImage(box);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ASSERT_TRUE(IsBlendOf(pixel, c.fill, c.ink))
                << "pixel " << x << "," << y << " is neither fill nor ink";
            // The comparison adds 1 for a pixel nearer to the ink than to the fill in lightness.
            // With black on white, grey 127 counts (127 < 128) and grey 128 does not.
            inked += std::abs(pixel.lightness() - c.ink.lightness()) <
                     std::abs(pixel.lightness() - c.fill.lightness());
        }
    }
    EXPECT_GT(inked, 5) << "the text is drawn in its ink";
    // Opposite corners show that the fill reaches the edges of the control, with no frame left
    // around it.
    EXPECT_EQ(image.pixelColor(0, 0), c.fill);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), c.fill);

    const QRect text = BoundingBoxOfInk(image, c.fill, image.rect());
    EXPECT_LE(std::abs((text.left() + text.right() + 1) / 2 - image.width() / 2), 1);
}

INSTANTIATE_TEST_SUITE_P(Uses, ColorStatic, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StaticCase>& info) {
                             // The name becomes part of the test's name, so the names in the table
                             // must be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(ColorStaticDefaults, WhiteFillAndBlackText)
{
    CColorStatic box;
    EXPECT_EQ(box.m_clrBack, 0x00FFFFFFu);
    EXPECT_EQ(box.m_clrText, 0x00000000u);
}

}  // namespace
