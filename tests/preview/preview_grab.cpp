// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/preview/preview_grab.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <functional>
#include <string>

#include "render/caption_font.h"
#include "render/formatted_text.h"
#include "render/outlined_text.h"
#include "preview/preview_wnd.h"
#include "settings/settings_values.h"
#include "tests/fixtures/temp_dir.h"

namespace {

// Renders a preview into an image and checks its pixels against geometry and colours worked out
// here. GrabPreview supplies the picture, IsGuidePixel says where the guide lines run, and the
// bounds searches skip those pixels so that guides are not mistaken for text or diagonals.
// DrawCaptionInto builds expected pictures for ExpectSameImage, while the video and placeholder
// checks inspect a grab directly. The exact colour comparisons rely on drawing without
// antialiasing, except for the placeholder's hint.
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFFC4C4C4;
// 0x405060 after DV's 4:2:0 coding and back to RGB.
constexpr int kVideoTolerance = 8;

// Each channel is judged by itself: red passes from 0x38 to 0x48, for example.
bool IsFlatVideo(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0x40) <= kVideoTolerance &&
           std::abs(qGreen(pixel) - 0x50) <= kVideoTolerance &&
           std::abs(qBlue(pixel) - 0x60) <= kVideoTolerance;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

std::string Describe(QRgb pixel)
{
    char text[16];
    // The mask drops the alpha byte, leaving six hex digits that fit the buffer with the sign and
    // terminator.
    std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFF);
    return text;
}

// Every pixel the preview may draw: all but the last column and row.
template <typename Check>
void ForEachDrawnPixel(const QImage& image, Check check)
{
    for (int y = 0; y < image.height() - 1; ++y) {
        for (int x = 0; x < image.width() - 1; ++x) {
            check(x, y, image.pixel(x, y));
        }
    }
}

}  // namespace

QImage GrabPreview(CPreviewWnd& preview)
{
    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(kUntouched);
    // Empty flags replace Qt's defaults, which would paint the widget background first and hide
    // pixels the preview failed to draw.
    preview.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool IsGuidePixel(int x, int y, int width, int height)
{
    // The casts round down: 720x576 gives x from 36 to 684 and y from 28 to 547, with the centre
    // at (360, 288).
    const int x1 = static_cast<int>(width * 0.05);
    const int x2 = static_cast<int>(width * 0.95);
    const int y1 = static_cast<int>(height * 0.05);
    const int y2 = static_cast<int>(height * 0.95);
    const int midX = width / 2;
    const int midY = height / 2;
    const bool rectangle = ((y == y1 || y == y2) && InRange(x, x1, x2)) ||
                           ((x == x1 || x == x2) && InRange(y, y1, y2));
    // At 720x576 the centre arm covers x 324 to 395 and the ticks cover 36 to 71 and 649 to 684.
    const bool across = y == midY && (InRange(x, midX - x1, midX + x1 - 1) ||
                                      InRange(x, x1, 2 * x1 - 1) || InRange(x, x2 - x1 + 1, x2));
    // The centre arm uses x1 here too, so both arms are equally long: y 252 to 323. The ticks use
    // y1 and cover 28 to 55 and 520 to 547.
    const bool down = x == midX && (InRange(y, midY - x1, midY + x1 - 1) ||
                                    InRange(y, y1, 2 * y1 - 1) || InRange(y, y2 - y1 + 1, y2));
    return rectangle || across || down;
}

QRect BoundsOf(const QImage& image, QRect region, const std::function<bool(QRgb)>& wanted)
{
    QRect bounds;
    // Clipping keeps the pixel reads inside the image; a region wholly outside it becomes empty
    // and the result stays null.
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (wanted(image.pixel(x, y)) && !IsGuidePixel(x, y, image.width(), image.height())) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QRect BoundsOfColour(const QImage& image, QRgb colour, QRect region)
{
    return BoundsOf(image, region, [colour](QRgb pixel) { return pixel == colour; });
}

void DrawCaptionInto(QImage& image, std::string_view caption, QPoint anchor, int32_t emPixels,
                     bool outline, COLORREF textColor, COLORREF outlineColor)
{
    // The height set next replaces the default one. A negative lfHeight asks for an em height
    // rather than a cell height, so 32 is stored as -32.
    LOGFONTA font = SettingsValues::DefaultCaptionFont(96);
    font.lfHeight = -emPixels;
    QPainter painter(&image);
    // The last column and row stay untouched, as in the preview, even where a caption would reach
    // them.
    painter.setClipRect(QRect(0, 0, image.width() - 1, image.height() - 1));
    // Smoothed edges would add blended colours that match neither the text nor the outline colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(CaptionFont(font));
    const int cellHeight = painter.fontMetrics().height();
    // Left-aligned and unclipped: only the rectangle's left and top matter.
    const TextRect rect{anchor.x(), anchor.y(), anchor.x() + image.width(),
                        anchor.y() + 2 * cellHeight};
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = kDtNoClip,
                      .textColor = textColor,
                      .outline = outline ? 1 : 0,
                      .outlineColor = outlineColor});
}

void ExpectSameImage(const QImage& shown, const QImage& expected)
{
    // Stops before the loop, which reads both images at the same coordinates.
    ASSERT_EQ(shown.size(), expected.size());
    int differences = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The counter rises only for unequal pixels, and its old value of zero marks the first
            // one in row order.
            if (shown.pixel(x, y) != expected.pixel(x, y) && differences++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    if (differences == 0) {
        return;
    }
    // The count runs across the whole process, so several failures in one test do not overwrite
    // each other's pictures.
    static int saved = 0;
    const std::string name =
        testing::UnitTest::GetInstance()->current_test_info()->name() + std::to_string(++saved);
    const char* root = std::getenv("ORLECTO_TEST_TMP");
    // An unset and an empty variable both fall back to /tmp.
    const std::string folder = root && *root ? root : "/tmp";
    shown.save(QString::fromStdString(folder + "/shown-" + name + ".png"));
    expected.save(QString::fromStdString(folder + "/expected-" + name + ".png"));
    ADD_FAILURE() << differences << " pixels differ, the first at (" << first.x() << ", "
                  << first.y() << "): shown " << Describe(shown.pixel(first)) << ", expected "
                  << Describe(expected.pixel(first)) << "; pictures saved in " << folder;
}

void ExpectVideoWithGuides(const QImage& shown)
{
    int blue = 0;
    int guides = 0;
    int wrong = 0;
    ForEachDrawnPixel(shown, [&](int x, int y, QRgb pixel) {
        const bool guide = IsGuidePixel(x, y, shown.width(), shown.height());
        guides += guide;
        blue += guide && pixel == kBlue;
        const bool fits = guide ? pixel == kBlue || pixel == kWhite : IsFlatVideo(pixel);
        // Only the first five wrong pixels are printed, but all are counted, so a wholly wrong
        // picture does not flood the log.
        if (!fits && wrong++ < 5) {
            ADD_FAILURE() << (guide ? "guide" : "video") << " pixel (" << x << ", " << y << ") is "
                          << Describe(pixel);
        }
    });
    EXPECT_EQ(wrong, 0);
    // Dots of three pixels with gaps of three: half of the guide is blue.
    EXPECT_NEAR(blue, guides / 2, guides / 20);
}

void ExpectPlaceholder(const QImage& shown)
{
    const int width = shown.width();
    const int height = shown.height();
    // Both points lie clear of the diagonals: at 720x576, (360, 72) is in the top triangle and
    // (180, 360) in the left one.
    EXPECT_EQ(shown.pixel(width / 2, height / 8), kGrey);
    EXPECT_EQ(shown.pixel(width / 4, height * 5 / 8), kGrey);
    for (const int x : {5, width / 8, width / 4}) {
        // The falling diagonal at 720x576 passes near (180, 144). Three rows are searched to allow
        // for line rounding, then the same rows in the mirrored column, 539, for the rising
        // diagonal.
        const int y = x * height / width;
        const QRect nearDiagonal(x, y - 1, 1, 3);
        EXPECT_FALSE(BoundsOfColour(shown, kBlack, nearDiagonal).isNull()) << "column " << x;
        EXPECT_FALSE(
            BoundsOfColour(shown, kBlack, nearDiagonal.translated(width - 1 - 2 * x, 0)).isNull())
            << "column " << width - 1 - x;
    }
    // Between the diagonals at a fifth of the height stands only the hint,
    // in black, smoothed into the grey by the platform font's antialiasing.
    const QRect hint = BoundsOf(shown, QRect(width / 4 + 10, height / 5 - 10, width / 2 - 20, 40),
                                [](QRgb pixel) { return pixel != kGrey; });
    // A null rectangle has no meaningful centre or top, so the position checks need a hint to have
    // been found. At 720x576 its top must lie between 115 and 121.
    ASSERT_FALSE(hint.isNull());
    EXPECT_NEAR(hint.center().x(), width / 2, 2);
    EXPECT_GE(hint.top(), height / 5);
    EXPECT_LE(hint.top(), height / 5 + 6);
    int seeThrough = 0;
    ForEachDrawnPixel(shown, [&](int x, int y, QRgb pixel) {
        // Gaps must let the placeholder through, so white fails here although it passes over
        // video. Black is allowed where a diagonal or the hint lies under a gap.
        if (IsGuidePixel(x, y, width, height)) {
            EXPECT_TRUE(pixel == kBlue || pixel == kGrey || pixel == kBlack)
                << "guide pixel (" << x << ", " << y << ") is " << Describe(pixel);
            seeThrough += pixel == kGrey;
        }
    });
    // Without this, guides drawn as solid blue lines would pass the colour check above.
    EXPECT_GT(seeThrough, 0);
}
