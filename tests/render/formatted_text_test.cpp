// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/formatted_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>

#include "render/caption_font.h"
#include "settings/settings_values.h"

namespace {

using Underlines = std::vector<MnemonicLine::Underline>;

// The name also becomes the test's suffix, so it must be unique in the suite and hold nothing but
// letters, digits and underscores. PrintTo makes gtest show that name on a failure instead of the
// struct's raw bytes.
struct MnemonicCase {
    const char* name;
    const char* line;  // UTF-8
    const char* shown;
    // Pairs of start and length, counted in UTF-16 units of the shown text, after the prefixes are
    // gone. "a&bc" gives {1, 1}, the b of "abc"; an emoji takes a surrogate pair, hence {0, 2}.
    Underlines underlines;
    friend void PrintTo(const MnemonicCase& c, std::ostream* out) { *out << c.name; }
};

class Mnemonics : public testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, AmpersandUnderlinesTheNextCharacter)
{
    const MnemonicLine line = ProcessMnemonics(QString::fromUtf8(GetParam().line));
    EXPECT_EQ(line.text, QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(line.underlines, GetParam().underlines);
}

// "&&&x" shows that prefixes are read from the left: the first two ampersands become one drawn '&'
// at position 0, and the third marks the x, which then stands at position 1. A last '&' with
// nothing behind it is neither drawn nor underlined.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, Mnemonics,
    testing::Values(MnemonicCase{"NoPrefix", "09:03:07", "09:03:07", {}},
                    MnemonicCase{"DoubledDrawsOne", "A&&B", "A&B", {}},
                    MnemonicCase{"SingleAtTheStart", "&Time", "Time", {{0, 1}}},
                    MnemonicCase{"SingleInside", "a&bc", "abc", {{1, 1}}},
                    MnemonicCase{"EveryPrefixCounts", "&a&b", "ab", {{0, 1}, {1, 1}}},
                    MnemonicCase{"DoubledThenSingle", "&&&x", "&x", {{1, 1}}},
                    MnemonicCase{"TrailingIsDropped", "ab&", "ab", {}},
                    MnemonicCase{"CharacterOutsideTheBasicPlane", "&\xF0\x9F\x98\x80x",
                                 "\xF0\x9F\x98\x80x", {{0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A white picture drawn on by one function with the default caption font and
// a black pen.
class TextCanvas {
public:
    TextCanvas() : m_font(CaptionFont(SettingsValues::DefaultCaptionFont(96))) {}

    // Size, fill, font and pen are the same on each call, so two pictures compared with == can
    // differ only by what draw painted.
    QImage Draw(const std::function<void(QPainter&)>& draw) const
    {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        draw(painter);
        return image;
    }
    QImage Formatted(std::string_view text, const TextRect& rect, uint32_t format) const
    {
        return Draw([&](QPainter& p) { DrawFormattedText(p, text, rect, format); });
    }
    QFontMetrics Metrics() const { return QFontMetrics(m_font); }

private:
    QFont m_font;
};

// Bounding box of the non-white pixels.
QRect inkBounds(const QImage& image)
{
    // A default QRect is null, and uniting with a null rectangle gives the other one. The first
    // ink pixel therefore sets the bounds, and an all-white picture answers an empty rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, which is 0xFF in Format_RGB32. Grey edge pixels of
            // smoothed glyphs count as ink too.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

TEST(FormattedText, LinesStackDownAtTheFontHeight)
{
    const TextCanvas canvas;
    const int cy = canvas.Metrics().height();
    const TextRect rect{20, 10, 220, 10 + 2 * cy};
    const QImage both = canvas.Formatted("12\n34", rect, kDtNoClip);
    // The expected picture draws each line by itself, the second in the same rectangle moved down
    // by one font height. This pins the line step to height() with no extra leading.
    const QImage separate = canvas.Draw([&](QPainter& p) {
        DrawFormattedText(p, "12", rect, kDtNoClip);
        DrawFormattedText(p, "34", rect.Moved(0, cy), kDtNoClip);
    });
    EXPECT_EQ(both, separate);
}

TEST(FormattedText, EachLineIsAlignedInsideTheRectangle)
{
    const TextCanvas canvas;
    const QFontMetrics metrics = canvas.Metrics();
    // The width of 301 is odd, so the centred case also fixes the rounding: an advance of 100
    // leaves 201 pixels, and the line starts 100 to the right of rect.left, not 101.
    const TextRect rect{50, 10, 351, 150};
    struct Case {
        uint32_t format;
        std::function<int(int)> lineLeft;  // from the line's advance
    };
    const Case cases[] = {
        {kDtLeft, [&](int) { return rect.left; }},
        {kDtCenter, [&](int w) { return rect.left + (rect.right - rect.left - w) / 2; }},
        {kDtRight, [&](int w) { return rect.right - w; }},
    };
    for (const Case& c : cases) {
        // The two lines differ much in width, so centring or right-aligning the text as one block
        // would put the "1" in the wrong place.
        const QImage formatted = canvas.Formatted("WWWW\n1", rect, c.format | kDtNoClip);
        const QImage expected = canvas.Draw([&](QPainter& p) {
            // drawText with a point takes the baseline, so this is the first line's baseline, one
            // ascent below the rectangle's top. The second lies one font height lower.
            const int top = rect.top + metrics.ascent();
            p.drawText(QPoint(c.lineLeft(metrics.horizontalAdvance("WWWW")), top), "WWWW");
            p.drawText(QPoint(c.lineLeft(metrics.horizontalAdvance("1")), top + metrics.height()),
                       "1");
        });
        EXPECT_EQ(formatted, expected) << "format " << c.format;
    }
}

TEST(FormattedText, NoClipDrawsBeyondTheRectangleAndClipKeepsInside)
{
    const TextCanvas canvas;
    const TextRect tiny{100, 50, 110, 60};
    // TextRect's right and bottom lie just outside it, while QRect's corner points are inclusive,
    // hence the - 1: columns 100 to 109 for a right of 110.
    const QRect inside(QPoint(tiny.left, tiny.top), QPoint(tiny.right - 1, tiny.bottom - 1));

    const QRect unclipped = inkBounds(canvas.Formatted("WWWW", tiny, kDtNoClip));
    EXPECT_GT(unclipped.right(), inside.right());
    EXPECT_GT(unclipped.bottom(), inside.bottom());

    // Leaving out kDtNoClip is what turns clipping on. Some ink must still remain, or a function
    // that draws nothing would pass as one that clips.
    const QRect clipped = inkBounds(canvas.Formatted("WWWW", tiny, kDtLeft));
    EXPECT_FALSE(clipped.isEmpty());
    EXPECT_TRUE(inside.contains(clipped));
}

TEST(FormattedText, DoubledAmpersandDrawsOneAmpersand)
{
    const TextCanvas canvas;
    const TextRect rect{20, 20, 300, 100};
    const QImage prefixed = canvas.Formatted("A&&B", rect, kDtNoClip);
    // QPainter draws the '&' literally when given a point, so its picture of "A&B" shows what the
    // doubled prefix must come to.
    const QImage plain = canvas.Draw(
        [&](QPainter& p) { p.drawText(QPoint(20, 20 + canvas.Metrics().ascent()), "A&B"); });
    EXPECT_EQ(prefixed, plain);
}

TEST(FormattedText, SingleAmpersandUnderlinesOnlyTheNextCharacter)
{
    const TextCanvas canvas;
    const QFontMetrics metrics = canvas.Metrics();
    const TextRect rect{20, 20, 300, 100};
    const QImage prefixed = canvas.Formatted("A&B", rect, kDtNoClip);
    const QImage plain = canvas.Formatted("AB", rect, kDtNoClip);

    // Both pictures hold the same letters at the same places, so the pixels that differ are the
    // underline alone.
    QRect changed;
    for (int y = 0; y < prefixed.height(); ++y) {
        for (int x = 0; x < prefixed.width(); ++x) {
            if (prefixed.pixel(x, y) != plain.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    const int baseline = rect.top + metrics.ascent();
    const int bLeft = rect.left + metrics.horizontalAdvance("A");
    EXPECT_EQ(changed.left(), bLeft);
    // The line spans the full advance of B. QRect::right() is the last column inside, hence the -
    // 1: a B 10 wide starting at column 32 ends at 41.
    EXPECT_EQ(changed.right(), bLeft + metrics.horizontalAdvance("B") - 1);
    // The underline may begin on the baseline row itself and reach at most the row just below the
    // line's height.
    EXPECT_GT(changed.top(), baseline - 1);
    EXPECT_LE(changed.bottom(), rect.top + metrics.height());
}

TEST(FormattedText, MeasuresTheWholeTextAsOneRun)
{
    const QFontMetrics metrics(CaptionFont(SettingsValues::DefaultCaptionFont(96)));
    // Unlike drawing, measuring does not split at the line feed: the widths of both parts add up,
    // the line feed adds nothing, and the height stays that of one line. Code that needs the box
    // of stacked lines has to measure them one by one.
    const TextExtent twoLines = MeasureText(metrics, "09:03:07\n07.05.02");
    EXPECT_EQ(twoLines.cx,
              metrics.horizontalAdvance("09:03:07") + metrics.horizontalAdvance("07.05.02"));
    EXPECT_EQ(twoLines.cy, metrics.height());
    // Prefixes are not interpreted when measuring.
    EXPECT_EQ(MeasureText(metrics, "A&B").cx, metrics.horizontalAdvance("A&B"));
    EXPECT_EQ(MeasureText(metrics, "").cx, 0);
}

}  // namespace
