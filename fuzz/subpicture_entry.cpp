// SPDX-License-Identifier: GPL-3.0-or-later
// A caption and a look (font, position, alignment, outline) at a frame size,
// through the subpicture writer; the file it writes must decode, strictly and
// with Qt's own BMP reader, to exactly width x height pixels of the three key
// colours.
//
// Input: a mode byte (bits 0, 1 and 2: size, position and font height
// plausible rather than raw; bit 3: alignment raw rather than 0 to 2), the
// size, the font, the position and alignment, the outline flag, then the
// caption up to a NUL.

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/rle4_bitmap.h"
#include "platform/error_box.h"
#include "render/subpicture_writer.h"

namespace {

constexpr const char* kFileName = "fuzz.0001.bmp";
// Any frame size up to this must give a subpicture; DV frames are 720 wide.
constexpr int kSurelyDrawable = 2048;

ScratchFolder& TheScratchFolder()
{
    static ScratchFolder folder;
    return folder;
}

void ReadSize(FuzzInput& input, bool plausible, int& width, int& height)
{
    if (plausible) {
        width = int(input.InRange(1, 800));
        height = int(input.InRange(1, 640));
    } else {
        width = int32_t(input.Le32());
        height = int32_t(input.Le32());
    }
}

LOGFONTA ReadFont(FuzzInput& input, bool plausibleHeight)
{
    static const std::array<const char*, 5> faces{"Arial", "Liberation Serif", "DejaVu Sans Mono",
                                                  "", "No Such Face"};
    LOGFONTA font = SettingsValues::DefaultCaptionFont(96);
    font.lfHeight = plausibleHeight ? int32_t(input.InRange(-120, 120)) : int32_t(input.Le32());
    font.lfWidth = int32_t(input.InRange(-2, 40));
    font.lfWeight = int32_t(input.InRange(-1, 1100));
    const uint8_t style = input.Byte();
    font.lfItalic = style & 1;
    font.lfUnderline = style & 2;
    font.lfStrikeOut = style & 4;
    const std::string face = (style & 8) ? input.Text(32) : faces[(style >> 4) % faces.size()];
    // The settings file may hold 32 bytes without a NUL.
    std::copy_n(face.begin(), std::min<size_t>(face.size(), 32), font.lfFaceName);
    return font;
}

std::vector<uint8_t> TakeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    file.close();
    std::error_code error;
    std::filesystem::remove(path, error);
    return bytes;
}

// Qt reads RLE4 itself; its pixels must be the palette colours of the indices.
void CheckWithQt(const std::vector<uint8_t>& bytes, const Rle4Bitmap& bitmap)
{
    const QRgb palette[3] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 0)};
    QImage image;
    FuzzCheck(image.loadFromData(bytes.data(), int(bytes.size()), "BMP"), "Qt reads the file");
    FuzzCheck(image.width() == bitmap.width && image.height() == bitmap.height,
              "Qt reads the same size");
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t index = bitmap.indices[size_t(y) * size_t(bitmap.width) + size_t(x)];
            FuzzCheck(qRgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)),
                           qBlue(image.pixel(x, y))) == palette[index],
                      "Qt's pixel is the palette colour of the index");
        }
    }
}

void CheckBitmap(const std::vector<uint8_t>& bytes, int width, int height,
                 const SettingsValues& look, const std::string& caption)
{
    const auto bitmap = DecodeStrictRle4Bmp(bytes);
    FuzzCheck(bitmap.has_value(), "the subpicture is a well-formed RLE4 BMP");
    FuzzCheck(bitmap->width == width && bitmap->height == height,
              "the subpicture has exactly the frame's size");
    for (const uint8_t index : bitmap->indices) {
        FuzzCheck(index <= 2, "only the three key colours occur");
        FuzzCheck(index != 1 || look.drawoutline != 0, "no outline pixel without the outline");
        FuzzCheck(index == 0 || !caption.empty(), "an empty caption draws nothing");
    }
    if (int64_t(width) * height <= 400 * 400) {
        CheckWithQt(bytes, *bitmap);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_subpicture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    SetErrorBoxHandler([](int, const std::string&) {});
    TheScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t mode = input.Byte();
    int width = 0;
    int height = 0;
    ReadSize(input, (mode & 1) != 0, width, height);
    SettingsValues look;
    look.targetdir = TheScratchFolder().path().string();
    look.font = ReadFont(input, (mode & 4) != 0);
    look.x = (mode & 2) ? double(input.InRange(-300, 1300)) / 1000 : input.Double();
    look.y = (mode & 2) ? double(input.InRange(-300, 1300)) / 1000 : input.Double();
    look.align = (mode & 8) ? int32_t(input.Le32()) : int32_t(input.InRange(0, 2));
    look.drawoutline = input.Flag();
    const std::string caption = input.Text(160);

    const int written = WriteSubpicture(look, width, height, caption, kFileName);
    const auto path = TheScratchFolder().path() / kFileName;
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    FuzzCheck(exists == (written == 1), "a file is there exactly when the writer says so");
    const bool drawable = width >= 1 && height >= 1 && width <= kSurelyDrawable &&
                          height <= kSurelyDrawable;
    FuzzCheck(written == 1 || !drawable, "every plausible frame size gives a subpicture");
    if (exists) {
        CheckBitmap(TakeFile(path), width, height, look, caption);
    }
    return 0;
}
