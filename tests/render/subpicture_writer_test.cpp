// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <memory>
#include <span>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <QPainter>

#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/caption_painting.h"
#include "render/formatted_text.h"
#include "render/ink_mask.h"
#include "render/key_rows.h"
#include "render/memory_canvas.h"
#include "render/rle4_encoder.h"
#include "subpicture_test_support.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The caption font of a picture: the default face with these styles.
struct Font {
    int32_t height = -32;  // the em in pixels, as 24 points at 96 dots per inch
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    LOGFONTA Stored() const
    {
        LOGFONTA font = SettingsValues::DefaultCaptionFont(96);
        font.lfHeight = height;
        font.lfWeight = bold ? 700 : 400;
        font.lfItalic = italic ? 1 : 0;
        font.lfUnderline = underline ? 1 : 0;
        font.lfStrikeOut = strikeOut ? 1 : 0;
        return font;
    }
};

// Picture edges that the caption must ink (text or outline), so that a row
// keeps testing the margin it is there for when fonts change.
enum Edge : unsigned { kNoEdge = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

struct Size {
    int width;
    int height;
    friend bool operator==(const Size&, const Size&) = default;
};
constexpr Size kPal{720, 576};
constexpr Size kNtsc{720, 480};
constexpr Size kOdd{33, 17};

// One subpicture in a row of them written through one writer.
struct Picture {
    const char* name;
    Size size;
    Font font;
    double x;
    double y;
    int32_t align;
    int32_t outline;
    std::string_view caption;
    unsigned inkedEdges = kNoEdge;
    bool ownColours = false;  // a glyph brings its own colours
    // The one drawing may part from the five passes on the ink's edge, up to
    // kPathInkShare of the ink: glyphs filled as paths, or a colour glyph
    // that Qt scales from its bitmap after cutting it at the picture's edge.
    bool edgeMayPart = false;
    // An underlined colour glyph cut by the picture's top: the cut row may
    // part from the five passes, the rows below it may not.
    bool cutRowMayPart = false;
};

// What the whole-picture stages write for the request, at path.
Bytes writePlain(const SettingsValues& settings, int width, int height, std::string_view caption,
                 const std::string& path)
{
    MemoryCanvas canvas;
    if (!canvas.Create(width, height)) {
        ADD_FAILURE() << "no canvas of " << width << "x" << height;
        return {};
    }
    const TextRect rect = DrawSubpictureCanvas(canvas, settings, caption);
    const Bytes encoded = EncodeRle4(ClassifyCaptionBand(canvas, rect));
    EXPECT_TRUE(WriteSubpictureFile(path, width, height, encoded));
    return ReadBytes(path);
}

// Whether the caption drawn once in black on a clear layer has only opaque
// black ink, which is what lets the writer combine its moves as bits.
bool drawsInBlackAndWhite(const SettingsValues& settings, int width, int height,
                          std::string_view caption)
{
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    PrepareCaptionPainter(painter, CaptionFont(settings.font));
    const TextRect rect = LayoutCaption(width, height, settings.x, settings.y, settings.align,
                                        MeasureText(painter.fontMetrics(), caption));
    painter.setPen(Qt::black);
    FormattedText(painter.fontMetrics(), caption, rect, CaptionFormat(settings))
        .Draw(painter, 0, 0);
    painter.end();
    return InkMask().Read(layer);
}

bool inked(const std::vector<uint8_t>& classes, int width, int x, int y)
{
    return classes[static_cast<size_t>(y) * static_cast<size_t>(width) + x] != 0;
}

void expectInkedEdges(const std::vector<uint8_t>& classes, int width, int height, unsigned edges)
{
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < height; ++y) {
        left |= inked(classes, width, 0, y);
        right |= inked(classes, width, width - 1, y);
    }
    for (int x = 0; x < width; ++x) {
        top |= inked(classes, width, x, 0);
        bottom |= inked(classes, width, x, height - 1);
    }
    EXPECT_TRUE(left || !(edges & kLeft)) << "no ink in column 0";
    EXPECT_TRUE(right || !(edges & kRight)) << "no ink in the last column";
    EXPECT_TRUE(top || !(edges & kTop)) << "no ink in row 0";
    EXPECT_TRUE(bottom || !(edges & kBottom)) << "no ink in the last row";
}

// Where the writer's file departs from the plain one: the first differing
// pixels as "(x,y) plain p writer w" with palette indices, or, when Qt's
// decoder sees the same pixels, the first differing byte.
std::string difference(const Bytes& plain, const Bytes& written, const std::string& plainPath,
                       const std::string& writtenPath, int width)
{
    const auto plainPixels = KeyClasses(QImage(QString::fromStdString(plainPath)));
    const auto writtenPixels = KeyClasses(QImage(QString::fromStdString(writtenPath)));
    std::ostringstream out;
    size_t count = 0;
    for (size_t at = 0; at < std::min(plainPixels.size(), writtenPixels.size()); ++at) {
        if (plainPixels[at] != writtenPixels[at] && ++count <= 20) {
            out << " (" << at % width << "," << at / width << ") plain " << int{plainPixels[at]}
                << " writer " << int{writtenPixels[at]};
        }
    }
    if (count > 0 || plainPixels.size() != writtenPixels.size()) {
        out << "; " << count << " pixels differ of " << plainPixels.size() << " and "
            << writtenPixels.size();
        return out.str();
    }
    const auto at = std::mismatch(plain.begin(), plain.end(), written.begin(), written.end());
    return " the same pixels, the bytes differ from offset " +
           std::to_string(at.first - plain.begin()) + " (sizes " + std::to_string(plain.size()) +
           " and " + std::to_string(written.size()) + ")";
}

// Writes the pictures in order, a writer kept while the size and the font
// stay as they are (the writer reads the placement and the outline at every
// write, so the band moves and changes height between the pictures of one
// writer), and compares every file with the plain stages' byte for byte.
void expectPlainStagesBytes(std::span<const Picture> pictures)
{
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    // (A std::optional here draws a false -Wmaybe-uninitialized from GCC 12 at -O2.)
    std::unique_ptr<SubpictureWriter> writer;
    const Picture* previous = nullptr;
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const auto [width, height] = picture.size;
        const LOGFONTA font = picture.font.Stored();
        if (!previous || previous->size != picture.size || settings.font != font) {
            writer.reset();
            settings.font = font;
            writer = std::make_unique<SubpictureWriter>(settings, width, height);
        }
        previous = &picture;
        settings.x = picture.x;
        settings.y = picture.y;
        settings.align = picture.align;
        settings.drawoutline = picture.outline;

        const std::string name(picture.name);
        ASSERT_EQ(writer->Write(picture.caption, name + ".bmp"), 1);
        const Bytes written = ReadBytes(folder.File(name + ".bmp"));
        const std::string plainPath = folder.File(name + ".plain.bmp");
        const Bytes plain = writePlain(settings, width, height, picture.caption, plainPath);

        EXPECT_EQ(drawsInBlackAndWhite(settings, width, height, picture.caption),
                  !picture.ownColours)
            << (picture.ownColours ? "the caption drew no colours of its own"
                                   : "the caption drew other colours than black and white");
        const auto plainPixels = KeyClasses(QImage(QString::fromStdString(plainPath)));
        ASSERT_EQ(plainPixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
        expectInkedEdges(plainPixels, width, height, picture.inkedEdges);
        if (picture.edgeMayPart) {
            const auto writtenPixels =
                KeyClasses(QImage(QString::fromStdString(folder.File(name + ".bmp"))));
            const KeyDifference parted = CompareKeyClasses(plainPixels, writtenPixels, width);
            EXPECT_TRUE(parted.allOnInkEdge);
            EXPECT_LE(parted.Share(), kPathInkShare)
                << parted.differing << " of " << parted.ink << " ink pixels";
        } else if (picture.cutRowMayPart) {
            const auto writtenPixels =
                KeyClasses(QImage(QString::fromStdString(folder.File(name + ".bmp"))));
            const auto row = static_cast<size_t>(width);
            const std::vector<uint8_t> plainBelow(plainPixels.begin() + row, plainPixels.end());
            const std::vector<uint8_t> writtenBelow(writtenPixels.begin() + row,
                                                    writtenPixels.end());
            EXPECT_EQ(plainBelow, writtenBelow) << "below the cut row";
        } else if (written != plain) {
            ADD_FAILURE() << "the writer's file differs from the plain stages':"
                          << difference(plain, written, plainPath, folder.File(name + ".bmp"),
                                        width);
        }
    }
}

constexpr std::string_view kTwoLines = "09:03:07\n07.05.02";

// Rows of one size and font share a writer; the order matters: each row's
// picture is written over what the one before left in the writer.
// clang-format off
const Picture kPictures[] = {
    // name, size, font, x, y, align, outline, caption, inked edges
    {"LeftAlignedAtColumnZero", kPal, {}, 0.0, 0.5, 0, 1, "&0&9:03\n|07.05.02", kLeft},
    {"RightAlignedAtTheLastColumn", kPal, {}, 1.0, 0.5, 2, 1, "09:03:0&7\n07.05.02|", kRight},
    {"CutByTheLeftEdge", kPal, {}, -0.02, 0.5, 0, 1, kTwoLines, kLeft},
    {"CutByTheRightEdge", kPal, {}, 0.93, 0.5, 0, 1, kTwoLines, kRight},
    {"CutByTheTopEdge", kPal, {}, 0.08, -0.03, 0, 1, kTwoLines, kTop},
    {"CutByTheBottomEdge", kPal, {}, 0.08, 0.95, 0, 1, kTwoLines, kBottom},
    {"BelowThePicture", kPal, {}, 0.08, 1.0, 0, 1, kTwoLines},
    {"TwoLinesCentred", kPal, {}, 0.5, 0.75, 1, 1, kTwoLines},
    {"OutlineOff", kPal, {}, 0.08, 0.75, 0, 0, kTwoLines},
    {"OutlineOffCutByTheTopEdge", kPal, {}, -0.02, -0.03, 0, 0, kTwoLines, kLeft | kTop},
    {"PrefixUnderlines", kPal, {}, 0.08, 0.75, 0, 1, "&0&9:03\na&&b &&&x"},
    {"Empty", kPal, {}, 0.08, 0.75, 0, 1, ""},
    {"ItalicAtColumnZero", kPal, {.italic = true}, 0.0, 0.75, 0, 1, kTwoLines, kLeft},
    {"ItalicAtTheLastColumn", kPal, {.italic = true}, 1.0, 0.75, 2, 1, kTwoLines, kRight},
    {"BoldStruckOut", kPal, {.bold = true, .strikeOut = true}, 0.08, 0.75, 0, 1, kTwoLines},
    {"UnderlinedAcrossThePicture", kPal, {.underline = true}, 0.0, 0.75, 0, 1,
     "09:03:07 09:03:07 09:03:07 09:03:07 09:03:07 09:03:07", kLeft | kRight},
    {"UnderlinedOutlineOff", kPal, {.underline = true}, 0.08, 0.75, 0, 0, kTwoLines},
    {"LargeGlyphsAsPaths", kPal, {.height = -150}, 0.05, 0.2, 0, 1, kTwoLines},
    {"LargeGlyphsCutByTheLeftAndBottom", kPal, {.height = -150}, -0.05, 0.85, 0, 1, kTwoLines,
     kLeft | kBottom},
    {"LargeGlyphsOutlineOff", kPal, {.height = -150}, 0.3, -0.1, 1, 0, kTwoLines, kTop},
    // Glyphs filled as paths whose edge pixels change when the text is moved
    // by whole pixels: the one drawing parts from the five passes there.
    {"LargePathsMovedOnePixel", {74, 576}, {.height = -102, .bold = true, .italic = true}, 0.18,
     0.625, 1, 1, kTwoLines, kNoEdge, false, true},
    {"LargePathsMovedOnePixelUnderlines", {74, 576}, {.height = -102, .bold = true, .italic = true},
     0.773, 0.149, 2, 1, "&0&9:03\na&&b", kNoEdge, false, true},
    {"NtscTwoLines", kNtsc, {}, 0.08, 0.75, 0, 1, kTwoLines},
    {"NtscCutByTheBottomAndRight", kNtsc, {}, 0.9, 0.95, 0, 1, kTwoLines, kRight | kBottom},
    {"NtscRightAlignedAtTheLastColumn", kNtsc, {}, 1.0, -0.03, 2, 1, "0&9:03:0&7",
     kRight | kTop},
    {"SmallOddPicture", kOdd, {}, -0.2, -0.4, 0, 1, kTwoLines, kLeft | kRight | kTop | kBottom},
    {"SmallOddPictureOutlineOff", kOdd, {}, -0.2, -0.4, 0, 0, kTwoLines, kLeft | kBottom},
    {"SmallOddPictureSmallFont", kOdd, {.height = -7}, 0.0, 0.0, 0, 1, "i|i|i|i|i|i|i|i|i|i",
     kLeft | kRight | kTop},
};
// clang-format on

TEST(SubpictureWriter, WritesTheBytesOfThePlainStages)
{
    expectPlainStagesBytes(kPictures);
}

// U+1F984, which the default face lacks: the glyph comes from a fallback
// font, a colour one where fontconfig has it.
constexpr std::string_view kColourCaption = "09:03 \xF0\x9F\xA6\x84";

bool fontconfigHasAColourFontFor1F984()
{
    QProcess fcList;
    fcList.start("fc-list", {":color=true:charset=1f984", "family"});
    return fcList.waitForFinished(30000) && fcList.exitCode() == 0 &&
           !fcList.readAllStandardOutput().trimmed().isEmpty();
}

// Pictures whose glyph brings its own colours draw the five passes, between
// pictures drawn once, through the same writer.
TEST(SubpictureWriter, GlyphInItsOwnColoursWritesTheBytesOfThePlainStages)
{
    if (!fontconfigHasAColourFontFor1F984()) {
        GTEST_SKIP() << "fontconfig knows no colour font for U+1F984 (fonts-noto-color-emoji)";
    }
    // clang-format off
    const Picture pictures[] = {
        {"BlackAndWhiteBefore", kPal, {}, 0.08, 0.75, 0, 1, kTwoLines},
        {"ColourGlyph", kPal, {}, 0.08, 0.75, 0, 1, kColourCaption, kNoEdge, true},
        {"ColourGlyphCutByTheTopEdge", kPal, {}, 0.08, -0.03, 0, 1, kColourCaption, kTop, true},
        {"BlackAndWhiteBetween", kPal, {}, 0.08, 0.5, 0, 1, kTwoLines},
        {"ColourGlyphCutByTheRightEdge", kPal, {}, 1.02, 0.75, 2, 1, kColourCaption, kRight, true},
        {"ColourGlyphOutlineOff", kPal, {}, 0.08, 0.75, 0, 0, kColourCaption, kNoEdge, true},
        {"BlackAndWhiteAfter", kPal, {}, 0.08, 0.75, 0, 1, kTwoLines},
        // Cut by the top, the pass in place draws the colour glyph's run with
        // only part of its underline in the cut row; the one drawing, which
        // reaches a row higher, draws all of it there.
        {"ColourGlyphCutByTheTopEdgeUnderlined", {21, 81},
         {.height = -23, .bold = true, .italic = true, .underline = true}, 0.4937, -0.2974, 2, 1,
         kColourCaption, kNoEdge, true, false, true},
        // The colour glyph lies beyond the right edge; the large digits, filled
        // as paths, change an edge pixel when moved by whole pixels.
        {"LargeGlyphsBesideAColourGlyphCutByTheTopEdge", kNtsc, {.height = -141}, 0.9055, -0.1664,
         1, 1, kColourCaption, kTop, false, true},
        {"ColourGlyphOnASmallOddPicture", kOdd, {}, -0.1, -0.4, 0, 1, "\xF0\x9F\xA6\x84",
         kLeft | kTop, true},
    };
    // clang-format on
    expectPlainStagesBytes(pictures);
}

// A drawing from rows of '#' (opaque black) and '.' (clear), margins
// included.
QImage drawingOf(std::span<const std::string_view> rows)
{
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                 QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y,
                           rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#'
                               ? 0xFF000000
                               : 0x00000000);
        }
    }
    return image;
}

// The picture rows (the drawing without its margin) as the mask encodes them:
// '#' text, 'o' outline, '.' background.
std::vector<std::string> pictureRows(const InkMask& mask, int columns, int rows, bool outline)
{
    KeyRows keyRows;
    keyRows.Reset(columns, rows);
    mask.Derive(outline, keyRows);
    std::vector<std::string> picture;
    for (int y = 0; y < rows; ++y) {
        Bytes runs(Rle4Cursor::MaxRowBytes(static_cast<size_t>(columns)));
        Rle4Cursor cursor(runs.data());
        keyRows.WriteRle4Row(y, cursor);
        runs.resize(static_cast<size_t>(cursor.At() - runs.data()));
        std::string row;
        for (size_t at = 0; at + 1 < runs.size(); at += 2) {
            const uint8_t index = runs[at + 1];
            row.append(runs[at], index == 0x22   ? '#'
                                 : index == 0x11 ? 'o'
                                 : index == 0    ? '.'
                                                 : '?');
        }
        picture.push_back(row);
    }
    return picture;
}

// The outline is the diagonal neighbours only, text wins over it, and the
// margin's ink outlines the picture's edge pixels without being drawn.
TEST(InkMask, OutlinesDiagonalNeighboursAndReadsTheMargin)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> drawing;
        bool outline;
        std::vector<std::string_view> picture;
    };
    // clang-format off
    const Case cases[] = {
        {"OnePixel",
         {".......",
          ".......",
          "...#...",
          ".......",
          "......."},
         true,
         {".o.o.",
          "..#..",
          ".o.o."}},
        {"OnePixelOutlineOff",
         {".......",
          ".......",
          "...#...",
          ".......",
          "......."},
         false,
         {".....",
          "..#..",
          "....."}},
        {"DiagonalTextStaysText",
         {".......",
          "..#....",
          "...#...",
          ".......",
          "......."},
         true,
         {".#.o.",
          "o.#..",
          ".o.o."}},
        {"InkInTheMargin",
         {"......#",
          ".......",
          "#......",
          ".......",
          "...#..."},
         true,
         {"o...o",
          ".....",
          "oo.o."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InkMask mask;
        ASSERT_TRUE(mask.Read(drawingOf(c.drawing)));
        const auto rows = pictureRows(mask, static_cast<int>(c.picture[0].size()),
                                      static_cast<int>(c.picture.size()), c.outline);
        EXPECT_EQ(rows, std::vector<std::string>(c.picture.begin(), c.picture.end()));
    }
}

// One pixel that is neither clear nor opaque black makes the drawing no
// mask, wherever it lies: at either end of a word of 64 bits or in the
// row's last pixels. A refused drawing leaves the mask fit to read the next
// one.
TEST(InkMask, RefusesADrawingWithOnePixelOfAnotherColour)
{
    constexpr int kColumns = 64 * 2 + 3;
    QImage clean(kColumns, 3, QImage::Format_ARGB32_Premultiplied);
    clean.fill(Qt::transparent);
    const QPoint places[] = {{0, 0}, {63, 1}, {64, 1}, {127, 2}, {128, 0}, {kColumns - 1, 2}};
    const QRgb colours[] = {0xFF808080, 0xFFFF0000, 0xFF010101, 0xFFFFFFFF,
                            0x80000000, 0x01000000, 0x00000001};
    InkMask mask;
    for (const QPoint place : places) {
        for (const QRgb colour : colours) {
            QImage drawing = clean.copy();
            drawing.setPixel(place, colour);
            EXPECT_FALSE(mask.Read(drawing)) << "colour " << std::hex << colour << std::dec
                                             << " at " << place.x() << "," << place.y();
        }
        clean.setPixel(place, 0xFF000000);
    }
    ASSERT_TRUE(mask.Read(clean));
    const auto rows = pictureRows(mask, kColumns - 2, 1, false);
    std::string row(kColumns - 2, '.');
    row[62] = row[63] = '#';  // drawing columns 63 and 64 of the middle row
    EXPECT_EQ(rows, std::vector<std::string>{row});
}

}  // namespace

// Saves the pictures of the five passes and of the writer for glyphs filled
// as paths, side by side and enlarged, with the parted pixels marked, for a
// look by eye. Run with --gtest_also_run_disabled_tests; the PNG lands in
// $ORLECTO_TEST_TMP.
TEST(SubpictureWriter, DISABLED_SaveAPartingOfGlyphsFilledAsPaths)
{
    const char* root = std::getenv("ORLECTO_TEST_TMP");
    ASSERT_NE(root, nullptr);
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    settings.font = Font{.height = -102, .bold = true, .italic = true}.Stored();
    settings.x = 0.773;
    settings.y = 0.149;
    settings.align = 2;
    settings.drawoutline = 1;
    const std::string_view caption = "&0&9:03\na&&b";
    ASSERT_EQ(SubpictureWriter(settings, 74, 576).Write(caption, "writer.bmp"), 1);
    writePlain(settings, 74, 576, caption, folder.File("plain.bmp"));
    const QImage plain(QString::fromStdString(folder.File("plain.bmp")));
    const QImage written(QString::fromStdString(folder.File("writer.bmp")));
    const auto parted =
        CompareKeyClasses(KeyClasses(plain), KeyClasses(written), plain.width());
    std::cout << parted.differing << " of " << parted.ink << " ink pixels parted\n";
    constexpr int kScale = 4;
    const QRect band(0, 60, 74, 260);
    QImage pair(2 * kScale * band.width() + kScale, kScale * band.height(), QImage::Format_RGB32);
    pair.fill(Qt::darkGray);
    QPainter painter(&pair);
    for (const auto& [image, left] : {std::pair{&plain, 0}, std::pair{&written, band.width() + 1}}) {
        QImage shown = image->copy(band).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < band.height(); ++y) {
            for (int x = 0; x < band.width(); ++x) {
                if (plain.pixel(band.x() + x, band.y() + y) !=
                    written.pixel(band.x() + x, band.y() + y)) {
                    shown.setPixel(x, y, qRgb(0, 160, 255));
                }
            }
        }
        painter.drawImage(QRect(kScale * left, 0, kScale * band.width(), kScale * band.height()),
                          shown);
    }
    painter.end();
    EXPECT_TRUE(pair.save(QString(root) + "/paths-five-passes-and-writer.png"));
}
