// SPDX-License-Identifier: GPL-3.0-or-later
// The kept writers of a job (BMP and PNG) against the whole-picture stages,
// byte for byte and pixel for pixel, over many looks and captions: the band
// drawn once with a derived outline, its column window and the kept buffers
// must change nothing a subpicture holds.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <random>
#include <string>

#include "render/memory_canvas.h"
#include "render/png_subpicture.h"
#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"
#include "render/subpicture_writer.h"
#include "subpicture_test_support.h"

namespace {

struct Look {
    const char* face;
    int32_t height;
    int32_t weight;
    bool italic, underline, strikeOut;
    int32_t align;
    double x, y;
    int32_t outline;
    int width, pictureHeight;
};

SettingsValues SettingsOf(const Look& look, const std::string& folder)
{
    SettingsValues settings;
    settings.targetdir = folder;
    std::strncpy(settings.font.lfFaceName, look.face, sizeof settings.font.lfFaceName - 1);
    settings.font.lfHeight = look.height;
    settings.font.lfWeight = look.weight;
    settings.font.lfItalic = look.italic;
    settings.font.lfUnderline = look.underline;
    settings.font.lfStrikeOut = look.strikeOut;
    settings.align = look.align;
    settings.x = look.x;
    settings.y = look.y;
    settings.drawoutline = look.outline;
    return settings;
}

// Writes every caption with one BMP and one PNG writer kept for the look and
// compares each picture with the stages on a whole-picture canvas. Answers
// the number of pictures that differ; each is named.
int CompareKeptWriters(const Look& look, const std::vector<std::string>& captions,
                       const std::string& what)
{
    TestFolder folder;
    const SettingsValues settings = SettingsOf(look, folder.Path());
    SubpictureWriter bmp(settings, look.width, look.pictureHeight);
    PngSubpictureWriter png(settings, look.width, look.pictureHeight);
    int differing = 0;
    for (size_t n = 0; n < captions.size(); ++n) {
        const std::string& caption = captions[n];
        EXPECT_EQ(bmp.Write(caption, "kept.bmp"), 1);
        EXPECT_EQ(png.Write(caption, "kept.png"), 1);
        MemoryCanvas canvas;
        EXPECT_TRUE(canvas.Create(look.width, look.pictureHeight));
        const TextRect rect = DrawSubpictureCanvas(canvas, settings, caption);
        const SubpictureIndices indices = ClassifyCaptionBand(canvas, rect);
        EXPECT_TRUE(WriteSubpictureFile(folder.File("whole.bmp"), look.width, look.pictureHeight,
                                        EncodeRle4(indices)));
        const bool sameBmp =
            ReadBytes(folder.File("kept.bmp")) == ReadBytes(folder.File("whole.bmp"));
        const bool samePng = QImage(QString::fromStdString(folder.File("kept.png")), "PNG") ==
                             DiscSubpictureImage(indices, DiscColorsOf(settings));
        if (!sameBmp || !samePng) {
            ++differing;
            ADD_FAILURE() << what << ", picture " << n << " [" << caption << "]"
                          << (sameBmp ? "" : " BMP differs") << (samePng ? "" : " PNG differs");
        }
    }
    return differing;
}

}  // namespace

// Random looks and captions from a fixed seed: faces (a missing one too),
// sizes from 8 to 150 pixels, weights, italic, underline, strike-out, every
// alignment and place, outline on and off, odd picture sizes, and captions
// of digits, punctuation, '&' prefixes, line feeds, tabs, other scripts,
// combining marks and colour emoji (drawn in five passes where a colour
// font is installed).
TEST(KeptWriters, RandomLooksAndCaptionsWriteWhatTheWholePictureWrites)
{
    std::mt19937 random(20021207);
    const auto pick = [&random](auto& items) -> auto&
    {
        return items[random() % std::size(items)];
    };
    const char* faces[] = {"DejaVu Sans",
                           "DejaVu Serif",
                           "DejaVu Sans Mono",
                           "Liberation Serif",
                           "Liberation Sans",
                           "Liberation Mono",
                           "Arial",
                           "NoSuchFont"};
    const int32_t heights[] = {-8, -12, -20, -32, -48, -72, -100, -150, 24, 40};
    const int sizes[][2] = {{720, 576}, {720, 480}, {33, 17}, {100, 300}};
    const char* pieces[] = {"0",
                            "1",
                            "7",
                            "9",
                            ":",
                            ".",
                            "-",
                            " ",
                            "&",
                            "&&",
                            "\n",
                            "\t",
                            "W",
                            "j",
                            "f",
                            "g",
                            "Q",
                            "\xC3\xA4",
                            "\xC3\x9F",
                            "\xD0\x96",
                            "\xCF\x89",
                            "\xE4\xB8\xAD",
                            "\xEF\xAC\x81",
                            "\xD9\x85",
                            "\xD7\xA9",
                            "\xE0\xA4\x95",
                            "\xCC\x81",
                            "\xEF\xB7\xBA",
                            "\xE2\x80\x8B",
                            "\xF0\x9F\x98\x80",
                            "\xE2\xAC\x9B"};
    for (int n = 0; n < 24; ++n) {
        const auto& size = pick(sizes);
        const Look look{pick(faces),
                        pick(heights),
                        random() % 2 ? 700 : 400,
                        random() % 2 == 0,
                        random() % 4 == 0,
                        random() % 4 == 0,
                        static_cast<int32_t>(random() % 3),
                        (random() % 1001) / 1000.0,
                        (random() % 1001) / 1000.0,
                        random() % 5 != 0,
                        size[0],
                        size[1]};
        std::vector<std::string> captions;
        for (int picture = 0; picture < 8; ++picture) {
            std::string caption;
            for (unsigned piece = random() % 24; piece > 0; --piece) {
                caption += pick(pieces);
            }
            captions.push_back(caption);
        }
        EXPECT_EQ(CompareKeptWriters(look, captions, "look " + std::to_string(n) + " " + look.face),
                  0);
    }
}
