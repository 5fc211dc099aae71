// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <thread>

#include "platform/error_box.h"
#include "render/bmp_headers.h"
#include "res/string_table.h"
#include "subpicture_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kDvBackgroundRow{0xFF, 0x00, 0xFF, 0x00, 0xD2, 0x00};

// One subpicture written by WriteSubpicture into a fresh folder, with the
// canvas that the drawing stage makes for the same request.
struct Written {
    int result = 0;
    std::string path;
    Bytes file;
    DrawnCanvas canvas;
};

Written write(SettingsValues settings, int width, int height, std::string_view caption)
{
    static int counter = 0;
    static TestFolder folder;
    settings.targetdir = folder.Path();
    Written written;
    const std::string name = "case." + std::to_string(++counter) + ".bmp";
    written.result = WriteSubpicture(settings, width, height, caption, name);
    written.path = folder.File(name);
    written.file = ReadBytes(written.path);
    written.canvas = DrawCanvas(settings, width, height, caption);
    return written;
}

std::span<const uint8_t> pixelData(const Bytes& file)
{
    return std::span<const uint8_t>(file).subspan(kSubpictureDataOffset);
}

// The rows of a file's pixel data, bottom first; none (and a failure) when the
// data does not parse.
std::vector<Rle4Row> rowsOf(const Bytes& file)
{
    auto rows = ParseRle4Rows(pixelData(file));
    if (!rows) {
        ADD_FAILURE() << "pixel data is not plain runs with end codes";
        return {};
    }
    return std::move(*rows);
}

Bytes runBytes(const Rle4Row& row)
{
    Bytes bytes;
    for (const auto& [count, value] : row.runs) {
        bytes.push_back(count);
        bytes.push_back(value);
    }
    return bytes;
}

// Checks everything a reader of the file relies on: headers and palette byte
// by byte, the size fields, one row per line with its end codes, fixed rows
// outside the caption band, full-width band rows of key indices, and Qt's own
// RLE4 decoder seeing the canvas's classes in the band and background
// elsewhere.
void expectSoundSubpicture(const Written& w, int width, int height)
{
    ASSERT_EQ(w.result, 1);
    ASSERT_GE(w.file.size(), kSubpictureDataOffset);
    const auto n = static_cast<uint32_t>(w.file.size() - kSubpictureDataOffset);
    const std::span<const uint8_t> file(w.file);

    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), w.file.size());
    EXPECT_EQ(Le32(file, 2), 118 + n);
    EXPECT_EQ(Le32(file, 6), 0u);  // both reserved words
    EXPECT_EQ(Le32(file, 10), 118u);
    EXPECT_EQ(Le32(file, 14), 40u);
    EXPECT_EQ(Le32(file, 18), static_cast<uint32_t>(width));
    EXPECT_EQ(Le32(file, 22), static_cast<uint32_t>(height));
    EXPECT_EQ(Le16(file, 26), 1u);
    EXPECT_EQ(Le16(file, 28), 4u);
    EXPECT_EQ(Le32(file, 30), 2u);  // BI_RLE4
    EXPECT_EQ(Le32(file, 34), n);
    for (const size_t at : {38, 42, 46, 50}) {
        EXPECT_EQ(Le32(file, at), 0u) << "offset " << at;
    }
    Bytes palette(64, 0);
    std::copy_n(Bytes{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00}.begin(), 8, palette.begin());
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 118), palette);

    const auto rows = ParseRle4Rows(pixelData(w.file));
    ASSERT_TRUE(rows.has_value()) << "pixel data is not plain runs with end codes";
    ASSERT_EQ(rows->size(), static_cast<size_t>(height));
    Bytes background;
    for (int left = width; left > 0; left -= 255) {
        background.push_back(static_cast<uint8_t>(std::min(left, 255)));
        background.push_back(0x00);
    }
    for (int y = 0; y < height; ++y) {
        const Rle4Row& row = (*rows)[static_cast<size_t>(height - 1 - y)];
        EXPECT_EQ(row.endCode, y == 0 ? 1 : 0) << "row " << y;
        EXPECT_EQ(row.PixelCount(), width) << "row " << y;
        if (y < w.canvas.rect.top || y > w.canvas.rect.bottom) {
            EXPECT_EQ(runBytes(row), background) << "row " << y << " lies outside the band";
        }
        for (const auto& run : row.runs) {
            EXPECT_TRUE(run.second == 0x00 || run.second == 0x11 || run.second == 0x22)
                << "row " << y;
        }
    }

    const QImage decoded(QString::fromStdString(w.path));
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.size(), QSize(width, height));
    EXPECT_TRUE(KeyClasses(decoded) == ExpectedClasses(w.canvas, width, height))
        << "decoded pixels differ from the canvas";
}

size_t count(const std::vector<uint8_t>& classes, uint8_t index)
{
    return static_cast<size_t>(std::count(classes.begin(), classes.end(), index));
}

SettingsValues placed(double x, double y, int32_t align = 0)
{
    SettingsValues settings;
    settings.x = x;
    settings.y = y;
    settings.align = align;
    return settings;
}

TEST(SubpictureFile, DefaultCaptionOnADvFrame)
{
    for (const std::string_view caption : {kEightCharacterCaption, kTwoLineCaption}) {
        SCOPED_TRACE(std::string(caption));
        const Written w = write(SettingsValues(), 720, 576, caption);
        expectSoundSubpicture(w, 720, 576);
        // Rows 0 to 431 and those after 432 + 2 x 36 are empty rows.
        EXPECT_EQ(w.canvas.rect.left, 57);
        EXPECT_EQ(w.canvas.rect.top, 432);
        EXPECT_EQ(w.canvas.rect.bottom, 504);
        // The whole caption lies in the band, so the file holds the canvas.
        EXPECT_TRUE(KeyClasses(QImage(QString::fromStdString(w.path))) == w.canvas.classes);
        EXPECT_GT(count(w.canvas.classes, 1), 0u);
        EXPECT_GT(count(w.canvas.classes, 2), 0u);
        EXPECT_EQ(count(w.canvas.classes, 0xFF), 0u);
        // The last row written is an empty one and ends the bitmap.
        const Bytes tail(w.file.end() - 8, w.file.end());
        EXPECT_EQ(tail, (Bytes{0xFF, 0x00, 0xFF, 0x00, 0xD2, 0x00, 0x00, 0x01}));
    }
}

TEST(SubpictureFile, OutlineOffLeavesNoOutlineIndexAndThePaletteAsItIs)
{
    SettingsValues settings;
    settings.drawoutline = 0;
    const Written w = write(settings, 720, 576, kTwoLineCaption);
    expectSoundSubpicture(w, 720, 576);
    EXPECT_EQ(count(KeyClasses(QImage(QString::fromStdString(w.path))), 1), 0u);
    EXPECT_GT(count(w.canvas.classes, 2), 0u);
    for (const Rle4Row& row : rowsOf(w.file)) {
        for (const auto& run : row.runs) {
            EXPECT_NE(run.second, 0x11);
        }
    }
    EXPECT_EQ(Bytes(w.file.begin() + 58, w.file.begin() + 62), (Bytes{0x00, 0x00, 0xFF, 0x00}));
}

// Text that lands nowhere on the picture gives the same file as no text: every
// row, caption rows included, is 255 + 255 + 210 pixels of index 0.
TEST(SubpictureFile, CaptionsThatDrawNothingGiveTheEmptyFile)
{
    const Written empty = write(SettingsValues(), 720, 576, "");
    expectSoundSubpicture(empty, 720, 576);
    for (const Rle4Row& row : rowsOf(empty.file)) {
        EXPECT_EQ(runBytes(row), kDvBackgroundRow);
    }
    EXPECT_EQ(empty.file.size(), 118u + 576 * 8);

    struct Case {
        const char* name;
        SettingsValues settings;
        std::string_view caption;
    };
    const Case cases[] = {
        {"SpacesOnly", SettingsValues(), "        "},
        {"RightAlignedAtZero", placed(0.0, 0.75, 2), kTwoLineCaption},
        {"BelowThePicture", placed(0.08, 1.0), kTwoLineCaption},
    };
    for (const Case& c : cases) {
        const Written w = write(c.settings, 720, 576, c.caption);
        EXPECT_EQ(w.file, empty.file) << c.name;
    }
    // Right alignment at 0 keeps its caption rows; they just hold no text.
    const Written right = write(placed(0.0, 0.75, 2), 720, 576, kTwoLineCaption);
    EXPECT_EQ(right.canvas.rect.right, 0);
    EXPECT_EQ(right.canvas.rect.top, 432);
}

struct PlacementCase {
    const char* name;
    double x;
    double y;
    int32_t align;
    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

class SubpicturePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(SubpicturePlacement, WritesTheCanvasBandRows)
{
    const PlacementCase& c = GetParam();
    const Written w = write(placed(c.x, c.y, c.align), 720, 576, kTwoLineCaption);
    expectSoundSubpicture(w, 720, 576);
    EXPECT_GT(count(KeyClasses(QImage(QString::fromStdString(w.path))), 2), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SubpicturePlacement,
    testing::Values(PlacementCase{"Centred", 0.5, 0.5, 1}, PlacementCase{"RightAligned", 0.9, 0.6, 2},
                    // Bottom below the last row: only rows inside the picture are caption rows.
                    PlacementCase{"RunningOffTheBottom", 0.08, 0.95, 0},
                    // The band starts at row 0, the last row written.
                    PlacementCase{"BandAtRowZero", 0.08, 0.0, 0},
                    // The text is cut by the top edge, so row 0 itself holds text.
                    PlacementCase{"CutByTheTopEdge", 0.08, -0.03, 0},
                    PlacementCase{"CutByTheLeftEdge", -0.05, 0.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubpictureFile, TextRowsAtTheEdgesReachTheFile)
{
    // Off the bottom: the last picture row is a caption row that holds text.
    const Written bottom = write(placed(0.08, 0.95), 720, 576, kTwoLineCaption);
    EXPECT_EQ(bottom.canvas.rect.top, 547);
    const QImage low(QString::fromStdString(bottom.path));
    bool textInLastRows = false;
    for (int y = 560; y < 576; ++y) {
        for (int x = 0; x < 720; ++x) {
            textInLastRows |= (low.pixel(x, y) & 0xFFFFFF) == 0;
        }
    }
    EXPECT_TRUE(textInLastRows);

    // Cut by the top: row 0, written last, carries text and ends with 00 01.
    const Written top = write(placed(0.08, -0.03), 720, 576, kTwoLineCaption);
    const auto rows = ParseRle4Rows(pixelData(top.file));
    ASSERT_TRUE(rows.has_value());
    const Rle4Row& rowZero = rows->back();
    EXPECT_EQ(rowZero.endCode, 1);
    EXPECT_TRUE(std::any_of(rowZero.runs.begin(), rowZero.runs.end(),
                            [](const auto& run) { return run.second == 0x22; }));
}

size_t outlinePixelsInRow(const std::vector<uint8_t>& classes, int width, int y)
{
    const auto row = classes.begin() + static_cast<ptrdiff_t>(y) * width;
    return static_cast<size_t>(std::count(row, row + width, 1));
}

// The band is top to bottom with both ends: the upward outline passes of a
// glyph that reaches the top of the cell land on top - 1 and are dropped; the
// downward passes below a descender of the second line land on bottom and
// are kept.
TEST(SubpictureFile, BandTakesTheRowBelowTheTextButNotTheRowAbove)
{
    const Written accent = write(SettingsValues(), 720, 576, "\xC7\xBA");  // A with ring and acute
    expectSoundSubpicture(accent, 720, 576);
    const int above = accent.canvas.rect.top - 1;
    ASSERT_GT(outlinePixelsInRow(accent.canvas.classes, 720, above), 0u);
    const auto decodedAccent = KeyClasses(QImage(QString::fromStdString(accent.path)));
    EXPECT_EQ(outlinePixelsInRow(decodedAccent, 720, above), 0u);

    const Written descender = write(SettingsValues(), 720, 576, "09:03:07\ngjpqy|");
    expectSoundSubpicture(descender, 720, 576);
    const int bottom = descender.canvas.rect.bottom;
    ASSERT_GT(outlinePixelsInRow(descender.canvas.classes, 720, bottom), 0u);
    const auto decodedDescender = KeyClasses(QImage(QString::fromStdString(descender.path)));
    EXPECT_EQ(outlinePixelsInRow(decodedDescender, 720, bottom),
              outlinePixelsInRow(descender.canvas.classes, 720, bottom));
}

TEST(SubpictureFile, OtherFrameWidthsEncodeEmptyRowsAtTheirOwnWidth)
{
    const Written w = write(SettingsValues(), 352, 288, kTwoLineCaption);
    expectSoundSubpicture(w, 352, 288);
    const auto rows = ParseRle4Rows(pixelData(w.file));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(runBytes(rows->front()), (Bytes{0xFF, 0x00, 0x61, 0x00}));
}

// Small glyphs with outlines on a small frame change colour every pixel or
// two, so the encoding outgrows the unencoded 4-bit image.
TEST(SubpictureFile, DenseCaptionOutgrowsTheReservedBuffer)
{
    SettingsValues settings = placed(0.0, 0.0);
    settings.font.lfHeight = -7;
    const std::string caption = "i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i|i";
    const Written w = write(settings, 96, 8, caption);
    expectSoundSubpicture(w, 96, 8);
    ASSERT_GT(w.file.size() - kSubpictureDataOffset, 96u * 8 / 2);
}

// A second decoder that shares nothing with Qt's: FFmpeg's BMP reader.
TEST(SubpictureFile, FfmpegDecodesTheSamePixels)
{
    const Written w = write(SettingsValues(), 720, 576, kTwoLineCaption);
    ASSERT_EQ(w.result, 1);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(w.path), "-f", "rawvideo",
                            "-pix_fmt", "rgb24", "-"});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const QByteArray rgb = ffmpeg.readAllStandardOutput();
    ASSERT_EQ(rgb.size(), 720 * 576 * 3);
    const QImage decoded(reinterpret_cast<const uchar*>(rgb.constData()), 720, 576, 720 * 3,
                         QImage::Format_RGB888);
    EXPECT_TRUE(KeyClasses(decoded) == w.canvas.classes);
}

// The scan job writes its subpictures on its worker thread.
TEST(SubpictureFile, WorkerThreadWritesTheSameFile)
{
    const Written onMain = write(SettingsValues(), 720, 576, kTwoLineCaption);
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    int result = 0;
    std::thread worker(
        [&] { result = WriteSubpicture(settings, 720, 576, kTwoLineCaption, "worker.bmp"); });
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(folder.File("worker.bmp")), onMain.file);
}

TEST(SubpictureFile, ReplacesAnExistingFile)
{
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    const std::string path = folder.File("trip.0001.bmp");
    std::ofstream(path, std::ios::binary) << std::string(100000, 'x');

    ASSERT_EQ(WriteSubpicture(settings, 720, 576, kTwoLineCaption, "trip.0001.bmp"), 1);
    const Bytes file = ReadBytes(path);
    ASSERT_GE(file.size(), 118u);
    EXPECT_EQ(Le32(file, 2), file.size());
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
}

TEST(SubpictureFile, FileThatCannotBeCreatedIsReportedWithItsName)
{
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.File("no such folder");
    ErrorBoxRecorder boxes;

    EXPECT_EQ(WriteSubpicture(settings, 720, 576, kTwoLineCaption, "trip.0001.bmp"), 0);
    const std::string path = settings.targetdir + "/trip.0001.bmp";
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringSubpictureWrite});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Cannot write the subpicture file " + path +
                                                      ": No such file or directory"});
    EXPECT_FALSE(FileExists(path));
}

// A file-size limit lets the file be created and the headers written, then
// fails the pixel data: a short write must not pass for a written bitmap.
TEST(SubpictureFile, FailedWriteIsReportedAndLeavesNoTruncatedFile)
{
    TestFolder folder;
    SettingsValues settings;
    settings.targetdir = folder.Path();
    const std::string path = folder.File("trip.0002.bmp");
    ErrorBoxRecorder boxes;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = WriteSubpicture(settings, 720, 576, kTwoLineCaption, "trip.0002.bmp");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringSubpictureWrite});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Cannot write the subpicture file " + path +
                                                      ": File too large"});
    EXPECT_FALSE(FileExists(path));
}

TEST(SubpictureFile, CanvasThatCannotBeCreatedIsTheMemoryError)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (const Case c : {Case{"NoWidth", 0, 576}, Case{"NegativeHeight", 720, -1},
                         Case{"BeyondAnyFrame", 100000, 576}}) {
        TestFolder folder;
        SettingsValues settings;
        settings.targetdir = folder.Path();
        ErrorBoxRecorder boxes;
        EXPECT_EQ(WriteSubpicture(settings, c.width, c.height, kTwoLineCaption, "x.bmp"), 0)
            << c.name;
        EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringNoMemory}) << c.name;
        EXPECT_FALSE(FileExists(folder.File("x.bmp"))) << c.name;
    }
}

TEST(SubpictureHeaders, AreTheFixedBytesForTheSizes)
{
    const auto file = BmpFileHeader(0x01020304);
    EXPECT_EQ(Bytes(file.begin(), file.end()),
              (Bytes{'B', 'M', 0x7A, 0x03, 0x02, 0x01, 0, 0, 0, 0, 118, 0, 0, 0}));
    const auto info = BmpInfoHeader(720, 576, 0x01020304);
    EXPECT_EQ(Bytes(info.begin(), info.end()),
              (Bytes{40, 0, 0, 0, 0xD0, 0x02, 0, 0, 0x40, 0x02, 0, 0, 1, 0, 4, 0, 2, 0, 0, 0,
                     0x04, 0x03, 0x02, 0x01, 0,    0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
