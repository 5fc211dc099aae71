// SPDX-License-Identifier: GPL-3.0-or-later
// The kept writers of a job (BMP and PNG) against the five-pass reference,
// over many looks and captions: the band drawn once and combined at the four
// moves, and the kept buffers, must change nothing a subpicture holds where
// Qt blits the glyphs from its glyph cache (byte for byte, pixel for pixel).
// Where it fills them as paths, at most kPathInkShare of the ink may part,
// and only on the ink's edge.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "render/caption_font.h"
#include "render/memory_canvas.h"
#include "render/png_subpicture.h"
#include "render/subpicture_writer.h"
#include "subpicture_test_support.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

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

// Qt's raster engine fills glyphs of 64 pixels and more as paths, whose edge
// pixels may change when the text moves by whole pixels.
bool filledAsPaths(const SettingsValues& settings)
{
    return QFontInfo(CaptionFont(settings.font)).pixelSize() >= 64;
}

// The largest share of a caption's ink that parted from the reference.
struct Parted {
    double share = 0;
    size_t differing = 0, ink = 0;
    std::string where;
};

// Whether the kept BMP at path may stand for the reference's picture: the
// same bytes, or for glyphs filled as paths the same pixels but for a few on
// the ink's edge. The largest parting seen is kept in parted.
bool mayStand(const std::string& keptPath, const std::string& referencePath, bool paths,
              int width, const std::string& what, Parted& parted)
{
    if (ReadBytes(keptPath) == ReadBytes(referencePath)) {
        return true;
    }
    if (!paths) {
        return false;
    }
    const auto reference = KeyClasses(QImage(QString::fromStdString(referencePath)));
    const KeyDifference difference =
        CompareKeyClasses(reference, KeyClasses(QImage(QString::fromStdString(keptPath))), width);
    if (difference.Share() > parted.share) {
        parted = {difference.Share(), difference.differing, difference.ink, what};
    }
    return difference.differing > 0 && difference.allOnInkEdge &&
           difference.Share() <= kPathInkShare;
}

// Writes every caption with one BMP and one PNG writer kept for the look and
// compares each picture with the five-pass reference. Answers the number of
// pictures that differ; each is named.
int CompareKeptWriters(const Look& look, const std::vector<std::string>& captions,
                       const std::string& what, Parted& parted)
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
        const bool paths = filledAsPaths(settings);
        const std::string name = what + ", picture " + std::to_string(n);
        const bool sameBmp = mayStand(folder.File("kept.bmp"), folder.File("whole.bmp"), paths,
                                      look.width, name, parted);
        // The PNG holds the BMP's indices: where the BMP parts, so may it.
        const bool samePng = QImage(QString::fromStdString(folder.File("kept.png")), "PNG") ==
                                 DiscSubpictureImage(indices, DiscColorsOf(settings)) ||
                             (paths && sameBmp);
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
struct RandomRun {
    const char* name;
    unsigned seed;
    int looks;
    std::vector<int32_t> heights;
};

class KeptWriters : public testing::TestWithParam<RandomRun> {};

TEST_P(KeptWriters, RandomLooksAndCaptionsWriteWhatTheFivePassesWrite)
{
    std::mt19937 random(GetParam().seed);
    Parted parted;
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
    const std::vector<int32_t>& heights = GetParam().heights;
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
    for (int n = 0; n < GetParam().looks; ++n) {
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
        EXPECT_EQ(CompareKeptWriters(look, captions, "look " + std::to_string(n) + " " + look.face,
                                     parted),
                  0);
    }
    std::cout << "largest parting on the ink's edge: " << parted.differing << " of " << parted.ink
              << " ink pixels (" << parted.share * 100 << " %) " << parted.where << "\n";
}

// Sizes of every kind, and a run of large sizes alone, where Qt fills the
// glyphs as paths, to find the largest parting.
INSTANTIATE_TEST_SUITE_P(
    , KeptWriters,
    testing::Values(RandomRun{"AllSizes", 20021207, 24, {-8, -12, -20, -32, -48, -72, -100, -150, 24, 40}},
                    RandomRun{"GlyphsFilledAsPaths", 19991231, 24, {-64, -72, -90, -100, -120, -150, -200, 80}}),
    [](const auto& info) { return std::string(info.param.name); });
