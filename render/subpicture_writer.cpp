#include "render/subpicture_writer.h"

#include <QPainter>
#include <filesystem>
#include <new>

#include "platform/error_box.h"
#include "reader/binary_file.h"
#include "render/bmp_headers.h"
#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/memory_canvas.h"
#include "render/outlined_text.h"
#include "render/rle4_encoder.h"
#include "render/subpicture_indices.h"
#include "res/string_table.h"

namespace {

bool writeAll(BinaryFile& file, const std::string& path, int width, int height,
              const std::vector<uint8_t>& encoded)
{
    const auto size = static_cast<uint32_t>(encoded.size());
    const auto fileHeader = BmpFileHeader(size);
    const auto infoHeader = BmpInfoHeader(width, height, size);
    const auto palette = SubpicturePalette();
    return file.Create(path) && file.Write(fileHeader.data(), fileHeader.size()) &&
           file.Write(infoHeader.data(), infoHeader.size()) &&
           file.Write(palette.data(), palette.size()) &&
           file.Write(encoded.data(), size);
}

void removePartialFile(const std::string& path)
{
    // Only a regular file can be a truncated bitmap; a device or anything
    // else standing at the path is not ours to delete.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        std::filesystem::remove(path, error);
    }
}

// The drawing and encoding stages; false when the canvas or the memory for
// the indices or the encoded rows could not be had.
bool renderEncoded(const SettingsValues& settings, int width, int height,
                   std::string_view caption, std::vector<uint8_t>& encoded)
{
    try {
        MemoryCanvas canvas;
        if (!canvas.Create(width, height)) {
            return false;
        }
        const TextRect textRect = DrawSubpictureCanvas(canvas, settings, caption);
        encoded = EncodeRle4(ClassifyCaptionBand(canvas, textRect));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

TextRect DrawSubpictureCanvas(MemoryCanvas& canvas, const SettingsValues& settings,
                              std::string_view caption)
{
    if (!canvas.IsCreated()) {
        return {};
    }
    canvas.Image().fill(ToQColor(kBackgroundColor));
    QPainter painter(&canvas.Image());
    // A painter starts with text antialiasing on. The font's NoAntialias
    // wins for glyphs already; with the hints off, large glyphs that are
    // filled as paths stay aliased too, so only the three key colours appear.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(CaptionFont(settings.font));
    const TextRect rect =
        LayoutCaption(canvas.Width(), canvas.Height(), settings.x, settings.y, settings.align,
                      MeasureText(painter.fontMetrics(), caption));
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = static_cast<uint32_t>(settings.align) | kDtNoClip,
                      .textColor = kTextColor,
                      .outline = settings.drawoutline,
                      .outlineColor = kOutlineColor});
    return rect;
}

std::string SubpicturePath(std::string_view targetdir, std::string_view fileName)
{
    std::string path(targetdir);
    path += '/';
    path += fileName;
    return path;
}

bool WriteSubpictureFile(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& encoded, int* reason)
{
    BinaryFile file;
    if (writeAll(file, path, width, height, encoded)) {
        return true;
    }
    if (reason != nullptr) {
        *reason = file.LastError();
    }
    const bool created = file.IsOpen();
    file.Close();
    if (created) {
        removePartialFile(path);
    }
    return false;
}

int WriteSubpicture(const SettingsValues& settings, int width, int height,
                    std::string_view caption, std::string_view fileName)
{
    std::vector<uint8_t> encoded;
    if (!renderEncoded(settings, width, height, caption, encoded)) {
        ShowErrorBox(kStringNoMemory);
        return 0;
    }
    const std::string path = SubpicturePath(settings.targetdir, fileName);
    int reason = 0;
    if (!WriteSubpictureFile(path, width, height, encoded, &reason)) {
        ShowErrorBox(kStringSubpictureWrite, path, reason);
        return 0;
    }
    return 1;
}
