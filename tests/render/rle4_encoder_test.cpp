// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/rle4_encoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>

#include "render/key_rows.h"
#include "subpicture_test_support.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// indices holds one byte per pixel, 0 to 2. encoded holds pairs of run length and index, the index
// written in both nibbles, without the marker that ends a row.
struct RowCase {
    const char* name;
    Bytes indices;
    Bytes encoded;
    friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }
};

Bytes repeated(size_t count, uint8_t index)
{
    // The round brackets matter: braces would ask for a list of two elements instead of count
    // copies.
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

// Key rows holding rows of indices (0, 1 or 2), all as wide as the first.
KeyRows keyRowsOf(const std::vector<Bytes>& rows)
{
    KeyRows keyRows;
    // The width comes from the first row, so rows must not be empty. A first row without pixels is
    // allowed and gives a width of 0.
    keyRows.Reset(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const Bytes& row : rows) {
        for (size_t x = 0; x < row.size(); ++x) {
            // Pixels fill each word from its lowest bit. With 64 bits a word, pixel 65 is bit 1 of
            // word 1.
            const uint64_t bit = uint64_t{1} << (x % KeyRows::kWordBits);
            // Text and outline are separate bit planes, and a pixel is set in at most one of them.
            // Index 0 sets no bit, so background relies on the rows being clear after Reset.
            if (row[x] == 2) {
                keyRows.Text(y)[x / KeyRows::kWordBits] |= bit;
            } else if (row[x] == 1) {
                keyRows.Outline(y)[x / KeyRows::kWordBits] |= bit;
            }
        }
        ++y;
    }
    return keyRows;
}

// Indices, row after row, cut into rows of width.
std::vector<Bytes> rowsOf(const Bytes& indices, int width)
{
    std::vector<Bytes> rows;
    // width must be positive and divide the number of indices, because each cut takes a full width
    // and a shorter last row would be read past the end.
    for (size_t at = 0; at < indices.size(); at += static_cast<size_t>(width)) {
        rows.emplace_back(indices.begin() + static_cast<std::ptrdiff_t>(at),
                          indices.begin() + static_cast<std::ptrdiff_t>(at) + width);
    }
    return rows;
}

Bytes encodedRow(const KeyRows& keyRows, int y)
{
    // The cursor is handed a bare pointer and no size, so the buffer must have room for the
    // longest possible row beforehand. How far the cursor has moved is then the row's true length,
    // and the rest is cut off.
    Bytes out(Rle4Cursor::MaxRowBytes(static_cast<size_t>(keyRows.Width())));
    Rle4Cursor cursor(out.data());
    keyRows.WriteRle4Row(y, cursor);
    out.resize(static_cast<size_t>(cursor.At() - out.data()));
    return out;
}

class Rle4Row : public testing::TestWithParam<RowCase> {};

// The writers' encoder (from key rows) and the plain one of the reference
// (from index rows) write the same runs.
TEST_P(Rle4Row, EncodesRunsOfUpTo255WithTheIndexInBothNibbles)
{
    EXPECT_EQ(encodedRow(keyRowsOf({GetParam().indices}), 0), GetParam().encoded) << "key rows";
    Bytes plain;
    AppendRle4Row(GetParam().indices, plain);
    EXPECT_EQ(plain, GetParam().encoded) << "plain";
    // WriteIndexRow fills a buffer that already has the row's length. Reading the indices back
    // shows that the key rows lost nothing.
    Bytes indices(GetParam().indices.size());
    keyRowsOf({GetParam().indices}).WriteIndexRow(0, indices);
    EXPECT_EQ(indices, GetParam().indices);
}

// A run's length must fit one byte, so 300 text pixels become 255 and 45, written FF 22 2D 22. In
// InkEndsTheRowAtAWordEdge the run of 65 starts on the last bit of the first word and fills the
// whole second one, yet must come out as a single run, 41 22.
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
                {0xFF, 0x22, 0x2D, 0x22, 0x02, 0x00}},
        // The key rows hold 64 pixels a word: runs that end or begin at a
        // word's edge, and one that ends the row there.
        RowCase{"RunsMeetAtAWordEdge",
                joined({repeated(64, 2), repeated(1, 1), repeated(63, 0), repeated(1, 2)}),
                {0x40, 0x22, 0x01, 0x11, 0x3F, 0x00, 0x01, 0x22}},
        RowCase{"InkEndsTheRowAtAWordEdge",
                joined({repeated(63, 0), repeated(65, 2)}),
                {0x3F, 0x00, 0x41, 0x22}},
        RowCase{"OutlineOnlyAfterAWord", joined({repeated(65, 0), repeated(1, 1)}),
                {0x41, 0x00, 0x01, 0x11}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rle4BackgroundRow, IsTheRowOfAllZeroIndicesAtAnyWidth)
{
    // The widths surround the word edge at 64 and the longest run of 255. 255 and 510 divide
    // evenly and must leave no run of length zero behind, as a pair starting with 0 is an escape
    // code in RLE4.
    for (const int width : {1, 63, 64, 65, 254, 255, 256, 352, 510, 720, 1920}) {
        Bytes fixed;
        AppendRle4BackgroundRow(width, fixed);
        Bytes general;
        AppendRle4Row(repeated(static_cast<size_t>(width), 0), general);
        EXPECT_EQ(fixed, general) << "width " << width;
        EXPECT_EQ(encodedRow(keyRowsOf({repeated(static_cast<size_t>(width), 0)}), 0), general)
            << "key rows, width " << width;
    }
    Bytes dv;
    AppendRle4BackgroundRow(720, dv);
    // 720 pixels are 255 + 255 + 210, and 210 is 0xD2.
    EXPECT_EQ(dv, (Bytes{0xFF, 0x00, 0xFF, 0x00, 0xD2, 0x00}));
}

TEST(Rle4Picture, RowsGoBottomUpAndOnlyTheTopRowEndsTheBitmap)
{
    // Three by three pixels with a band from row 0 to row 1, both included. Row 2 lies outside the
    // band and is encoded as background.
    SubpictureIndices picture(3, 3, 0, 1);
    picture.BandRow(0)[0] = 1;  // top row: outline, text, text
    picture.BandRow(0)[1] = 2;
    picture.BandRow(0)[2] = 2;
    picture.BandRow(1)[1] = 2;  // middle row: one text pixel
    // The file starts with the bottom row. 00 00 ends a row, and after the top row 00 01 stands in
    // its place rather than following it.
    const Bytes expected{
        0x03, 0x00, 0x00, 0x00,                          // y 2: outside the band
        0x01, 0x00, 0x01, 0x22, 0x01, 0x00, 0x00, 0x00,  // y 1
        0x01, 0x11, 0x02, 0x22, 0x00, 0x01,              // y 0, end of bitmap
    };
    EXPECT_EQ(EncodeRle4(picture), expected);
}

TEST(Rle4Picture, BandIsCutToThePicture)
{
    // A band from -5 to 10 in a picture of three rows keeps rows 0 to 2.
    const SubpictureIndices through(4, 3, -5, 10);
    EXPECT_EQ(through.FirstBandRow(), 0);
    EXPECT_EQ(through.LastBandRow(), 2);

    // This band starts at row 3, just below the last row, so nothing of it is left and the picture
    // is encoded as three background rows, 04 00 each.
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
    std::vector<uint8_t> expected;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The index changes with each step to the right, so no run is longer than one pixel.
            // Adding y shifts the pattern from row to row, so rows written in the wrong order
            // would show.
            expected.push_back(static_cast<uint8_t>((x + y) % 3));
        }
    }
    const KeyRows keyRows = keyRowsOf(rowsOf(expected, kWidth));
    Bytes encoded;
    // Rows are joined from the bottom up with their end markers, since encodedRow gives the runs
    // alone.
    for (int y = kHeight - 1; y >= 0; --y) {
        const Bytes row = encodedRow(keyRows, y);
        encoded.insert(encoded.end(), row.begin(), row.end());
        encoded.push_back(0);
        encoded.push_back(y == 0 ? 1 : 0);
    }
    // Each row takes 720 pairs and a two-byte marker, 1442 bytes, which makes 57680 for the 40
    // rows.
    ASSERT_EQ(encoded.size(), static_cast<size_t>(kHeight) * (2 * kWidth + 2));
    ASSERT_GT(encoded.size(), static_cast<size_t>(kWidth) * kHeight / 2);

    TestFolder folder;
    const std::string path = folder.File("dense.bmp");
    ASSERT_TRUE(WriteSubpictureFile(path, kWidth, kHeight, encoded));
    // Qt's own BMP reader decodes the file, so the check does not rest on this encoder's idea of
    // the format.
    const QImage decoded(QString::fromStdString(path));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(KeyClasses(decoded), expected);
}

}  // namespace
