// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/memory_canvas.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "render/key_colors.h"

namespace {

TEST(MemoryCanvas, PixelsReadBackExactlyAsDrawn) {
    MemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 4));
    canvas.Image().fill(ToQColor(kBackgroundColor));
    {
        // The painter has a block of its own so that it has finished with the image before the
        // pixels are read back.
        QPainter painter(&canvas.Image());
        painter.fillRect(QRect(1, 1, 1, 1), ToQColor(kOutlineColor));
        painter.fillRect(QRect(2, 1, 1, 1), ToQColor(kTextColor));
        painter.fillRect(QRect(3, 1, 1, 1), QColor(254, 255, 255));
    }
    EXPECT_EQ(canvas.PixelColor(0, 0), kBackgroundColor);
    EXPECT_EQ(canvas.PixelColor(1, 1), kOutlineColor);
    EXPECT_EQ(canvas.PixelColor(2, 1), kTextColor);
    EXPECT_EQ(ClassifyColor(canvas.PixelColor(3, 1)), kIndexText);  // not exactly white
    // Column 8 is the first one past a width of 8. Reads outside the canvas answer kInvalidColor
    // on either side.
    EXPECT_EQ(canvas.PixelColor(8, 0), MemoryCanvas::kInvalidColor);
    EXPECT_EQ(canvas.PixelColor(0, -1), MemoryCanvas::kInvalidColor);
}

TEST(MemoryCanvas, CreatedCanvasStaysAsItIs) {
    MemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 4));
    canvas.Image().fill(Qt::red);
    // A second Create reports success but keeps the old size and pixels; a caller that wants
    // another size must call Release first.
    EXPECT_TRUE(canvas.Create(100, 100));
    EXPECT_EQ(canvas.Width(), 8);
    EXPECT_EQ(canvas.Height(), 4);
    // The last pixel inside still holds the red fill, which reads back as the outline colour.
    EXPECT_EQ(canvas.PixelColor(7, 3), kOutlineColor);
}

TEST(MemoryCanvas, ReleaseEmptiesItAndMayBeRepeated) {
    MemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(720, 576));
    canvas.Release();
    canvas.Release();
    EXPECT_FALSE(canvas.IsCreated());
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_EQ(canvas.Height(), 0);
    EXPECT_TRUE(canvas.Image().isNull());
    // After Release the canvas can be created anew, now with a different size.
    EXPECT_TRUE(canvas.Create(352, 288));
    EXPECT_EQ(canvas.Width(), 352);
}

TEST(MemoryCanvas, RefusesSizesNoFrameHas) {
    // In each pair one side alone is at fault: zero, negative, one past the limit, or so large
    // that the pixel count would overflow 32 bits.
    for (const QSize size : {QSize(0, 576), QSize(720, 0), QSize(-720, 576),
                             QSize(MemoryCanvas::kMaxSide + 1, 576), QSize(720, 1 << 30)}) {
        MemoryCanvas canvas;
        EXPECT_FALSE(canvas.Create(size.width(), size.height()))
            << size.width() << " x " << size.height();
        EXPECT_FALSE(canvas.IsCreated());
    }
}

}  // namespace
