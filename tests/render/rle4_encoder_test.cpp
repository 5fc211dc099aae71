// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/rle4_encoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>

#include "render/subpicture_writer.h"
#include "subpicture_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct RowCase {
    const char* name;
    Bytes indices;
    Bytes encoded;
    friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }
};

Bytes repeated(size_t count, uint8_t index)
{
    return Bytes(count, index);
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class Rle4Row : public testing::TestWithParam<RowCase> {};

TEST_P(Rle4Row, EncodesRunsOfUpTo255WithTheIndexInBothNibbles)
{
    Bytes out;
    AppendRle4Row(GetParam().indices, out);
    EXPECT_EQ(out, GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    HandBuiltRows, Rle4Row,
    testing::Values(
        RowCase{"NoPixels", {}, {}}, RowCase{"OneTextPixel", {2}, {0x01, 0x22}},
        RowCase{"RunsBreakAtEachChange", {1, 1, 2, 2, 2, 0}, {0x02, 0x11, 0x03, 0x22, 0x01, 0x00}},
        RowCase{"AlternatingPixelsTakeTwoBytesEach",
                {0, 1, 2, 1},
                {0x01, 0x00, 0x01, 0x11, 0x01, 0x22, 0x01, 0x11}},
        RowCase{"RunOfExactly255", repeated(255, 1), {0xFF, 0x11}},
        RowCase{"RunOf256SplitsAfter255", repeated(256, 1), {0xFF, 0x11, 0x01, 0x11}},
        RowCase{"RunOf600Is255And255And90", repeated(600, 0), {0xFF, 0x00, 0xFF, 0x00, 0x5A, 0x00}},
        RowCase{"LongRunThenChange",
                joined({repeated(300, 2), repeated(2, 0)}),
                {0xFF, 0x22, 0x2D, 0x22, 0x02, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rle4BackgroundRow, IsTheRowOfAllZeroIndicesAtAnyWidth)
{
    for (const int width : {1, 254, 255, 256, 352, 510, 720, 1920}) {
        Bytes fixed;
        AppendRle4BackgroundRow(width, fixed);
        Bytes general;
        AppendRle4Row(repeated(static_cast<size_t>(width), 0), general);
        EXPECT_EQ(fixed, general) << "width " << width;
    }
    Bytes dv;
    AppendRle4BackgroundRow(720, dv);
    EXPECT_EQ(dv, (Bytes{0xFF, 0x00, 0xFF, 0x00, 0xD2, 0x00}));
}

TEST(Rle4Picture, RowsGoBottomUpAndOnlyTheTopRowEndsTheBitmap)
{
    SubpictureIndices picture(3, 3, 0, 1);
    picture.BandRow(0)[0] = 1;  // top row: outline, text, text
    picture.BandRow(0)[1] = 2;
    picture.BandRow(0)[2] = 2;
    picture.BandRow(1)[1] = 2;  // middle row: one text pixel
    const Bytes expected{
        0x03, 0x00, 0x00, 0x00,                          // y 2: outside the band
        0x01, 0x00, 0x01, 0x22, 0x01, 0x00, 0x00, 0x00,  // y 1
        0x01, 0x11, 0x02, 0x22, 0x00, 0x01,              // y 0, end of bitmap
    };
    EXPECT_EQ(EncodeRle4(picture), expected);
}

TEST(Rle4Picture, BandIsCutToThePicture)
{
    const SubpictureIndices through(4, 3, -5, 10);
    EXPECT_EQ(through.FirstBandRow(), 0);
    EXPECT_EQ(through.LastBandRow(), 2);

    const SubpictureIndices below(4, 3, 3, 10);
    for (int y = 0; y < 3; ++y) {
        EXPECT_FALSE(below.IsBandRow(y)) << "row " << y;
    }
    EXPECT_EQ(EncodeRle4(below),
              (Bytes{0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x01}));
}

// The worst case: every pixel differs from its neighbour, two bytes per pixel
// plus two per row, four and a half times the unencoded 4-bit image.
TEST(Rle4Picture, DenseRowsOutgrowTheReservedBufferAndStillDecode)
{
    constexpr int kWidth = 720;
    constexpr int kHeight = 40;
    SubpictureIndices picture(kWidth, kHeight, 0, kHeight - 1);
    std::vector<uint8_t> expected;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto index = static_cast<uint8_t>((x + y) % 3);
            picture.BandRow(y)[static_cast<size_t>(x)] = index;
            expected.push_back(index);
        }
    }
    const Bytes encoded = EncodeRle4(picture);
    ASSERT_EQ(encoded.size(), static_cast<size_t>(kHeight) * (2 * kWidth + 2));
    ASSERT_GT(encoded.size(), static_cast<size_t>(kWidth) * kHeight / 2);

    TestFolder folder;
    const std::string path = folder.File("dense.bmp");
    ASSERT_TRUE(WriteSubpictureFile(path, kWidth, kHeight, encoded));
    const QImage decoded(QString::fromStdString(path));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(KeyClasses(decoded), expected);
}

}  // namespace
