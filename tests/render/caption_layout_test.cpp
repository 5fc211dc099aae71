// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Stands outside the unnamed namespace because gtest finds it by argument-dependent lookup, which
// searches the namespace of TextRect.
void PrintTo(const TextRect& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}

namespace {

// The extent holds the caption's width but the height of a single line. The expected rectangle is
// two lines high: an extent of {126, 36} at (57, 432) ends at 57 + 126 = 183 and 432 + 2 x 36 =
// 504.
struct LayoutCase {
    const char* name;
    int width;
    int height;
    double x;
    double y;
    int32_t align;
    TextExtent extent;
    TextRect expected;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class CaptionRectangle : public testing::TestWithParam<LayoutCase> {};

TEST_P(CaptionRectangle, PlacesTheTwoLineRectangleAtTheAnchor)
{
    const LayoutCase& c = GetParam();
    // Alignment moves only the left edge: for 1 it is 57 - 101 / 2 = 7, for 2 it is 57 - 126 =
    // -69, and 3 gives the same as 2. Nothing is clipped to the picture, so negative edges are
    // valid results. Anchors too large for an int stop at 1 << 24 on either side, which leaves
    // room to add the extent.
    EXPECT_EQ(LayoutCaption(c.width, c.height, c.x, c.y, c.align, c.extent), c.expected);
}

// 720 x 0.08 = 57.6 and 576 x 0.75 = 432: the default anchor is (57, 432).
INSTANTIATE_TEST_SUITE_P(
    Rule, CaptionRectangle,
    testing::Values(
        LayoutCase{"LeftStartsAtTheAnchor", 720, 576, 0.08, 0.75, 0, {126, 36}, {57, 432, 183, 504}},
        LayoutCase{"CenterHalvesTheWidthTruncating", 720, 576, 0.08, 0.75, 1, {101, 36},
                   {7, 432, 108, 504}},
        LayoutCase{"RightEndsAtTheAnchor", 720, 576, 0.08, 0.75, 2, {126, 36},
                   {-69, 432, 57, 504}},
        LayoutCase{"RightBitIsTestedFirst", 720, 576, 0.08, 0.75, 3, {126, 36},
                   {-69, 432, 57, 504}},
        LayoutCase{"RightAtZeroLiesLeftOfThePicture", 720, 576, 0.0, 0.5, 2, {126, 36},
                   {-126, 288, 0, 360}},
        LayoutCase{"HalfSizePreviewClient", 360, 288, 0.08, 0.75, 0, {60, 18}, {28, 216, 88, 252}},
        LayoutCase{"NegativeFractionTruncatesTowardZero", 720, 576, -0.001, -0.001, 0, {10, 5},
                   {0, 0, 10, 10}},
        LayoutCase{"EmptyCaptionStillHasTwoLinesOfBand", 720, 576, 0.08, 0.75, 0, {0, 36},
                   {57, 432, 57, 504}},
        LayoutCase{"NotANumberCountsAsZero", 720, 576, std::nan(""), std::nan(""), 0, {10, 5},
                   {0, 0, 10, 10}},
        LayoutCase{"HugeFractionStaysFarOutsideWithoutOverflow", 720, 576, 1e300, -1e300, 2,
                   {100, 5}, {(1 << 24) - 100, -(1 << 24), 1 << 24, -(1 << 24) + 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
