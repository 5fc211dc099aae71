// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/png_subpicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "render/memory_canvas.h"
#include "subpicture_test_support.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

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

// One writer kept for a whole job: every picture equals the one the
// whole-picture stages give, however the band of the picture before lay
// (taller, shorter, elsewhere, none), so no row of an earlier caption stays.
TEST(PngSubpicture, KeptWriterWritesWhatTheWholePictureStagesGive)
{
    struct Row {
        const char* name;
        std::string_view caption;
        double y;
    };
    const Row rows[] = {
        {"two lines low", kTwoLineCaption, 0.8},
        {"one line higher", kEightCharacterCaption, 0.5},
        {"two lines at the top", kTwoLineCaption, 0.0},
        {"nothing drawn", "", 0.5},
        {"below the picture", kEightCharacterCaption, 1.0},
        {"one line at the bottom", "&07.05.2002 09:03:07", 0.97},
    };
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    PngSubpictureWriter writer(settings, 720, 576);
    for (const Row& row : rows) {
        settings.y = row.y;
        ASSERT_EQ(writer.Write(row.caption, "kept.png"), 1) << row.name;

        MemoryCanvas canvas;
        ASSERT_TRUE(canvas.Create(720, 576));
        const TextRect rect = DrawSubpictureCanvas(canvas, settings, row.caption);
        const QImage expected =
            DiscSubpictureImage(ClassifyCaptionBand(canvas, rect), DiscColorsOf(settings));
        EXPECT_EQ(QImage(Path(folder.File("kept.png")), "PNG"), expected) << row.name;
    }
}
