// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/outlined_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <QPainter>

#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/color_table.h"
#include "render/formatted_text.h"
#include "settings/settings_values.h"

namespace {

// Differs from both the text and the outline colour, so untouched pixels can be told apart. It has
// no alpha bits, to match pixels masked with 0xFFFFFF.
constexpr QRgb kGrey = 0x808080;

// Draws request on a grey picture with the default caption font.
QImage drawOutlined(OutlinedText request)
{
    QImage image(360, 160, QImage::Format_RGB32);
    image.fill(QColor(kGrey));
    QPainter painter(&image);
    painter.setFont(CaptionFont(SettingsValues::DefaultCaptionFont(96)));
    // The request is taken by value, so the target can be filled in here; it points to a local
    // painter and must not be kept after the call.
    request.target = &painter;
    DrawOutlinedText(request);
    return image;
}

QRgb rgb(COLORREF color)
{
    // COLORREF holds red in its low byte and QRgb holds blue there, so the colour must go through
    // ToQColor. The mask drops the opaque alpha that rgb() adds.
    return ToQColor(color).rgb() & 0xFFFFFF;
}

// The result holds a view of text, whose characters must outlive it, and leaves target for
// drawOutlined to set. An outline of 0 draws the text alone, 1 adds the outline.
OutlinedText caption(std::string_view text, int32_t outline)
{
    return {.text = text,
            .rect = {40, 30, 300, 102},
            .format = kDtLeft | kDtNoClip,
            .textColor = ColorTable[3],
            .outline = outline,
            .outlineColor = ColorTable[1]};
}

struct OutlineCase {
    const char* name;
    const char* text;
    friend void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }
};

class OutlinedTextDrawing : public testing::TestWithParam<OutlineCase> {};

// The outline is the text's own pixels moved by each diagonal, minus where the
// text itself lies; nothing else changes.
TEST_P(OutlinedTextDrawing, OutlineIsTheTextMovedAlongTheFourDiagonals)
{
    const QImage plain = drawOutlined(caption(GetParam().text, 0));
    const QImage outlined = drawOutlined(caption(GetParam().text, 1));
    const QRgb text = rgb(ColorTable[3]);
    const QRgb outline = rgb(ColorTable[1]);
    // Takes the text's shape from the picture without outline. valid() makes neighbours beyond the
    // border, such as column -1, count as no text.
    auto isText = [&](int x, int y) {
        return plain.valid(x, y) && (plain.pixel(x, y) & 0xFFFFFF) == text;
    };

    int textPixels = 0;
    int outlinePixels = 0;
    for (int y = 0; y < outlined.height(); ++y) {
        for (int x = 0; x < outlined.width(); ++x) {
            // A text pixel at (50, 40) puts outline on (49, 39), (51, 39), (49, 41) and (51, 41).
            // The pixel straight above it, (50, 39), stays grey unless another text pixel reaches
            // it diagonally.
            const bool diagonal = isText(x - 1, y - 1) || isText(x + 1, y + 1) ||
                                  isText(x + 1, y - 1) || isText(x - 1, y + 1);
            // Text is asked first because it covers the outline where both fall. A smoothed edge
            // pixel would match none of the three colours and fail the comparison below.
            const QRgb expected = isText(x, y) ? text : diagonal ? outline : kGrey;
            ASSERT_EQ(outlined.pixel(x, y) & 0xFFFFFF, expected) << "at " << x << ", " << y;
            textPixels += expected == text;
            outlinePixels += expected == outline;
        }
    }
    // Without these counts a blank picture would pass, since each of its pixels is expected to be
    // grey.
    EXPECT_GT(textPixels, 0);
    EXPECT_GT(outlinePixels, 0);
}

// The prefix in "&Wig" adds an underline beneath the W, whose pixels must get an outline just as
// the glyphs do.
INSTANTIATE_TEST_SUITE_P(Captions, OutlinedTextDrawing,
                         testing::Values(OutlineCase{"TwoLines", "09:03:07\n07.05.02"},
                                         OutlineCase{"Underlined", "&Wig"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutlinedText, WithoutOutlineOnlyTheTextColourIsDrawn)
{
    const QImage plain = drawOutlined(caption("09:03:07\n07.05.02", 0));
    bool anyText = false;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb pixel = plain.pixel(x, y) & 0xFFFFFF;
            // Blended shades fail here as well, so the text must be drawn without smoothing.
            ASSERT_TRUE(pixel == kGrey || pixel == rgb(ColorTable[3])) << "at " << x << ", " << y;
            anyText |= pixel != kGrey;
        }
    }
    EXPECT_TRUE(anyText);
}

TEST(ColorTableEntries, HoldTheDisplayColoursOfTheSixteenNumbers)
{
    EXPECT_EQ(ToQColor(ColorTable[0]), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(ColorTable[1]), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(ColorTable[3]), QColor(255, 255, 255));
    EXPECT_EQ(ToQColor(ColorTable[7]), QColor(0, 125, 125));
    EXPECT_EQ(ToQColor(ColorTable[13]), QColor(222, 0, 225));
    EXPECT_EQ(ToQColor(ColorTable[15]), QColor(125, 0, 125));
    // The raw value fixes the byte order: blue stands in the high byte, where a QRgb of the same
    // colour would be 0x0000FF.
    EXPECT_EQ(ColorTable[0], 0x00FF0000u);  // 0x00BBGGRR
}

// The table has sixteen entries, so -1 goes to entry 0, and 16 or anything above goes to 15 rather
// than reading past the end.
TEST(ColorTableEntries, IndexOutsideTheTableIsClamped)
{
    EXPECT_EQ(ColorTableEntry(-1), ColorTable[0]);
    EXPECT_EQ(ColorTableEntry(16), ColorTable[15]);
    EXPECT_EQ(ColorTableEntry(1'000'000), ColorTable[15]);
    EXPECT_EQ(ColorTableEntry(9), ColorTable[9]);
}

}  // namespace
