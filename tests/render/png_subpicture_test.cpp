// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/png_subpicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "render/subpicture_indices.h"
#include "subpicture_test_support.h"

namespace {

QString Path(const std::string& path)
{
    return QString::fromStdString(path);
}

}  // namespace

// The level of each colour number and contrast as the disc shows it; values
// that only a hand-edited settings file can hold are taken to their nearest.
TEST(DiscColors, ColourNumbersAndContrastLevels)
{
    struct Row {
        const char* name;
        int32_t color1, contrast1, color2, contrast2;
        QRgb text, outline;
    };
    const Row rows[] = {
        {"defaults", 3, 10, 2, 10, qRgba(255, 255, 255, 170), qRgba(0, 0, 0, 170)},
        {"solid and clear", 1, 15, 14, 0, qRgba(255, 0, 0, 255), qRgba(222, 125, 0, 0)},
        {"one level", 0, 1, 15, 14, qRgba(0, 0, 255, 17), qRgba(125, 0, 125, 238)},
        {"beyond the table", 16, 16, -1, -1, qRgba(125, 0, 125, 255), qRgba(0, 0, 255, 0)},
    };
    for (const Row& row : rows) {
        SettingsValues settings;
        settings.color1 = row.color1;
        settings.contrast1 = row.contrast1;
        settings.color2 = row.color2;
        settings.contrast2 = row.contrast2;
        const DiscColors colors = DiscColorsOf(settings);
        EXPECT_EQ(colors.text, row.text) << row.name;
        EXPECT_EQ(colors.outline, row.outline) << row.name;
    }
}

// The PNG holds the BMP's key indices in the disc colours, at the frame's
// size, with a palette of three entries and nothing else.
TEST(PngSubpicture, FileHoldsTheCanvasIndicesInDiscColours)
{
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    settings.color1 = 6;
    settings.contrast1 = 12;
    settings.color2 = 10;
    settings.contrast2 = 5;
    for (const int height : {576, 480, 575}) {
        ASSERT_EQ(WritePngSubpicture(settings, 720, height, kTwoLineCaption, "a.png"), 1);
        const QImage png(Path(folder.File("a.png")), "PNG");
        ASSERT_EQ(png.size(), QSize(720, height));
        EXPECT_EQ(png.format(), QImage::Format_Indexed8);
        EXPECT_EQ(png.colorCount(), 3);

        const DrawnCanvas canvas = DrawCanvas(settings, 720, height, kTwoLineCaption);
        const std::vector<uint8_t> classes = ExpectedClasses(canvas, 720, height);
        const DiscColors colors = DiscColorsOf(settings);
        const QRgb byClass[] = {qRgba(0, 0, 0, 0), colors.outline, colors.text};
        int wrong = 0;
        std::set<uint8_t> seen;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 720; ++x) {
                const uint8_t key = classes[size_t(y) * 720 + size_t(x)];
                seen.insert(key);
                wrong += png.pixel(x, y) == byClass[key] ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << height;
        EXPECT_EQ(seen, (std::set<uint8_t>{kIndexBackground, kIndexOutline, kIndexText}));
    }
}
