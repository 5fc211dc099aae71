// SPDX-License-Identifier: GPL-3.0-or-later
#include "subpicture_test_support.h"

#include <QDir>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "render/memory_canvas.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

namespace {

// Gives the subpicture tests their temporary folders, raw file reading, and two independent views
// of a bitmap. ParseRle4Rows walks the encoded bytes, while KeyClasses reduces decoded pixels to
// palette indices. DrawCanvas runs the drawing stage into the same index form, and ExpectedClasses
// cuts that down to what the file should hold. CompareKeyClasses then measures how far two such
// pictures part. Apart from the folder that a TestFolder owns, nothing is kept between calls.
QString folderTemplate()
{
    const QString base = qEnvironmentVariable("ORLECTO_TEST_TMP");
    if (base.isEmpty()) {
        return QDir::tempPath() + "/subpicture-XXXXXX";
    }
    // QTemporaryDir creates only the last folder of its template, so the parents must exist first.
    QDir().mkpath(base);
    return base + "/subpicture-XXXXXX";
}

}  // namespace

TestFolder::TestFolder() : m_dir(folderTemplate()) {}

std::string TestFolder::Path() const
{
    return m_dir.path().toStdString();
}

std::string TestFolder::File(std::string_view name) const
{
    return Path() + "/" + std::string(name);
}

// A file that cannot be opened gives an empty vector, just as an empty file does; callers tell
// them apart with FileExists.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

uint32_t Le32(std::span<const uint8_t> bytes, size_t at)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a
    // signed int. Bytes 7A 03 02 01 give 0x0102037A. The span must reach at + 3.
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

uint16_t Le16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

int Rle4Row::PixelCount() const
{
    int count = 0;
    for (const auto& run : runs) {
        count += run.first;
    }
    return count;
}

std::optional<std::vector<Rle4Row>> ParseRle4Rows(std::span<const uint8_t> data)
{
    std::vector<Rle4Row> rows(1);
    for (size_t at = 0; at + 1 < data.size(); at += 2) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        if (count != 0) {
            rows.back().runs.emplace_back(count, value);
            continue;
        }
        if (value > 1) {
            return std::nullopt;  // absolute mode or delta
        }
        rows.back().endCode = value;
        if (value == 1) {
            // The end of bitmap must be the very last pair; bytes after it reject the data.
            return at + 2 == data.size() ? std::optional(rows) : std::nullopt;
        }
        // An end of line opens the next row at once, so 00 00 directly before 00 01 yields a final
        // row without runs.
        rows.emplace_back();
    }
    return std::nullopt;
}

std::vector<uint8_t> KeyClasses(const QImage& image)
{
    std::vector<uint8_t> classes;
    classes.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            classes.push_back(pixel == 0xFFFFFF ? 0 : pixel == 0xFF0000 ? 1 : pixel == 0 ? 2 : 0xFF);
        }
    }
    return classes;
}

DrawnCanvas DrawCanvas(const SettingsValues& settings, int width, int height,
                       std::string_view caption)
{
    MemoryCanvas canvas;
    if (!canvas.Create(width, height)) {
        return {};
    }
    DrawnCanvas drawn;
    drawn.rect = DrawSubpictureCanvas(canvas, settings, caption);
    // The deep copy lets the image outlive the local canvas.
    drawn.image = canvas.Image().copy();
    drawn.classes = KeyClasses(drawn.image);
    return drawn;
}

std::vector<uint8_t> ExpectedClasses(const DrawnCanvas& canvas, int width, int height)
{
    std::vector<uint8_t> expected(canvas.classes.size(), 0);
    // Clamping keeps a caption that runs off the picture inside the array: a band from 547 to 619
    // on 576 rows copies rows 547 to 575.
    for (int y = std::max(canvas.rect.top, 0); y <= std::min(canvas.rect.bottom, height - 1); ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
            expected[at] = canvas.classes[at];
        }
    }
    return expected;
}

KeyDifference CompareKeyClasses(const std::vector<uint8_t>& reference,
                                const std::vector<uint8_t>& other, int width)
{
    KeyDifference result;
    const auto w = static_cast<size_t>(width);
    const size_t height = w == 0 ? 0 : reference.size() / w;
    const auto onEdge = [&](size_t x, size_t y) {
        const uint8_t own = reference[y * w + x];
        for (size_t ny = y > 0 ? y - 1 : 0; ny <= std::min(y + 1, height - 1); ++ny) {
            for (size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx) {
                if (reference[ny * w + nx] != own) {
                    return true;
                }
            }
        }
        return false;
    };
    // Only the common length is compared, so a difference in size does not show in the result.
    for (size_t at = 0; at < std::min(reference.size(), other.size()); ++at) {
        result.ink += reference[at] != 0;
        if (reference[at] != other[at]) {
            ++result.differing;
            result.allOnInkEdge = result.allOnInkEdge && onEdge(at % w, at / w);
        }
    }
    return result;
}
