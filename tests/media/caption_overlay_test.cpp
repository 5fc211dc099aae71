// SPDX-License-Identifier: GPL-3.0-or-later
// The caption blended into a picture: each key index shows its palette
// colour at its contrast over the picture, a chroma sample as far as the
// pixels it covers are inked, and nothing outside the picture is touched.
#include "media/caption_overlay.h"

#include <gtest/gtest.h>

#include "media/square_pixel_size.h"

namespace {

constexpr uint8_t kLuma = 100;
constexpr uint8_t kChroma = 128;

AvFramePtr GreyPicture(int width, int height)
{
    AvFramePtr picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    EXPECT_GE(av_frame_get_buffer(picture.get(), 0), 0);
    for (int y = 0; y < height; ++y) {
        std::fill_n(picture->data[0] + y * picture->linesize[0], width, kLuma);
    }
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < (height + 1) / 2; ++y) {
            std::fill_n(picture->data[plane] + y * picture->linesize[plane], (width + 1) / 2,
                        kChroma);
        }
    }
    return picture;
}

uint8_t At(const AVFrame& picture, int plane, int x, int y)
{
    return picture.data[plane][y * picture.linesize[plane] + x];
}

// White text (entry 3) and a blue outline (entry 0), at the levels given.
DvdSubpicture TwoKeys(int x, int y, int width, int height, uint8_t textLevel, uint8_t outlineLevel)
{
    DvdSubpicture subpicture;
    subpicture.x = x;
    subpicture.y = y;
    subpicture.width = width;
    subpicture.height = height;
    subpicture.indices.assign(size_t(width) * height, 0);
    subpicture.keys[1] = {0, outlineLevel};
    subpicture.keys[2] = {3, textLevel};
    return subpicture;
}

DvdPalette Palette()
{
    DvdPalette palette{};
    palette[0] = 0x0000FF;  // blue
    palette[3] = 0xFFFFFF;  // white
    return palette;
}

}  // namespace

TEST(CaptionOverlay, EachKeyShowsItsColourAtItsContrast)
{
    struct Row {
        const char* name;
        uint8_t level;
        uint8_t luma;  // 100 + (235 - 100) * level / 15, rounded
    };
    const Row rows[] = {{"Solid", 15, 235}, {"Half", 7, 163}, {"Faint", 1, 109}, {"Clear", 0, kLuma}};
    for (const Row& row : rows) {
        AvFramePtr picture = GreyPicture(8, 4);
        DvdSubpicture subpicture = TwoKeys(2, 0, 2, 2, row.level, 15);
        subpicture.indices = {2, 2, 2, 2};
        CaptionOverlay overlay;
        ASSERT_TRUE(overlay.SetFormat(AV_PIX_FMT_YUV420P));
        overlay.Show(subpicture, Palette());
        EXPECT_EQ(overlay.Empty(), row.level == 0) << row.name;
        overlay.Apply(*picture);
        EXPECT_EQ(At(*picture, 0, 2, 0), row.luma) << row.name;
        EXPECT_EQ(At(*picture, 0, 3, 1), row.luma) << row.name;
        EXPECT_EQ(At(*picture, 0, 1, 0), kLuma) << row.name << ": left of the subpicture";
        EXPECT_EQ(At(*picture, 0, 4, 0), kLuma) << row.name << ": right of it";
        EXPECT_EQ(At(*picture, 0, 2, 2), kLuma) << row.name << ": below it";
        EXPECT_EQ(At(*picture, 1, 1, 0), kChroma) << row.name << ": white has no colour";
    }
}

// A chroma sample covers 2 x 2 pixels: with one of them solid blue outline,
// it moves a quarter of the way to blue's Cb (240) and Cr (110).
TEST(CaptionOverlay, ChromaTakesTheMeanOfThePixelsItCovers)
{
    AvFramePtr picture = GreyPicture(8, 4);
    DvdSubpicture subpicture = TwoKeys(0, 0, 4, 2, 15, 15);
    subpicture.indices = {1, 0, 1, 1,
                          0, 0, 1, 1};
    CaptionOverlay overlay;
    ASSERT_TRUE(overlay.SetFormat(AV_PIX_FMT_YUV420P));
    overlay.Show(subpicture, Palette());
    overlay.Apply(*picture);
    EXPECT_EQ(At(*picture, 1, 0, 0), 156) << "128 + (240 - 128) / 4";
    EXPECT_EQ(At(*picture, 2, 0, 0), 123) << "128 + (110 - 128) / 4, rounded";
    EXPECT_EQ(At(*picture, 1, 1, 0), 240) << "all four pixels solid blue";
    EXPECT_EQ(At(*picture, 0, 0, 0), 41) << "blue's luma";
    EXPECT_EQ(At(*picture, 0, 1, 0), kLuma);
}

// A caption placed partly beyond the picture (a band at the bottom of a
// picture of odd height) is cut; the sanitizers see no write outside it.
TEST(CaptionOverlay, WhatLiesOutsideThePictureIsLeftOut)
{
    AvFramePtr picture = GreyPicture(5, 3);
    DvdSubpicture subpicture = TwoKeys(3, 2, 4, 4, 15, 15);
    subpicture.indices.assign(16, 2);
    CaptionOverlay overlay;
    ASSERT_TRUE(overlay.SetFormat(AV_PIX_FMT_YUV420P));
    overlay.Show(subpicture, Palette());
    overlay.Apply(*picture);
    EXPECT_EQ(At(*picture, 0, 4, 2), 235);
    EXPECT_EQ(At(*picture, 0, 2, 2), kLuma);

    // Fewer indices than the sides say: nothing is shown.
    subpicture.indices.resize(3);
    overlay.Show(subpicture, Palette());
    EXPECT_TRUE(overlay.Empty());
}

TEST(CaptionOverlay, TakesPlanarYcbcrOnly)
{
    CaptionOverlay overlay;
    EXPECT_TRUE(overlay.SetFormat(AV_PIX_FMT_YUV411P));
    EXPECT_FALSE(overlay.SetFormat(AV_PIX_FMT_RGB24));
    EXPECT_FALSE(overlay.SetFormat(AV_PIX_FMT_NV12));
    EXPECT_FALSE(overlay.SetFormat(AV_PIX_FMT_YUV420P10LE));
}

TEST(SquarePixelSize, OfEachSystemAndScreen)
{
    struct Row {
        bool pal, wide;
        int width, height;
    };
    for (const Row& row : {Row{true, false, 768, 576}, Row{true, true, 1024, 576},
                           Row{false, false, 640, 480}, Row{false, true, 854, 480}}) {
        const PictureSize size = SquarePixelSize(row.pal, row.wide);
        EXPECT_EQ(size.width, row.width) << row.pal << row.wide;
        EXPECT_EQ(size.height, row.height) << row.pal << row.wide;
    }
}
