// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/png_subpicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "platform/error_box.h"
#include "render/color_table.h"
#include "render/memory_canvas.h"
#include "render/subpicture_indices.h"
#include "render/subpicture_writer.h"
#include "render/whole_file.h"
#include "res/string_table.h"

namespace {

constexpr int kContrastLevels = 16;
constexpr int kAlphaPerLevel = 255 / (kContrastLevels - 1);  // 17

QRgb discColor(int32_t colorIndex, int32_t contrast)
{
    const COLORREF color = ColorTableEntry(colorIndex);
    const int alpha = kAlphaPerLevel * std::clamp(contrast, 0, kContrastLevels - 1);
    return qRgba(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, alpha);
}

// The same stages as the BMP: one canvas, the caption drawn by the shared
// drawing stage, the band sorted into key indices.
std::optional<SubpictureIndices> renderIndices(const SettingsValues& settings, int width,
                                               int height, std::string_view caption)
{
    try {
        MemoryCanvas canvas;
        if (!canvas.Create(width, height)) {
            return std::nullopt;
        }
        const TextRect textRect = DrawSubpictureCanvas(canvas, settings, caption);
        return ClassifyCaptionBand(canvas, textRect);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> encodePng(const QImage& image)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

DiscColors DiscColorsOf(const SettingsValues& settings)
{
    return {.text = discColor(settings.color1, settings.contrast1),
            .outline = discColor(settings.color2, settings.contrast2)};
}

QImage DiscSubpictureImage(const SubpictureIndices& indices, DiscColors colors)
{
    QImage image(indices.Width(), indices.Height(), QImage::Format_Indexed8);
    if (image.isNull()) {
        return image;
    }
    QList<QRgb> palette(3);
    palette[kIndexBackground] = qRgba(0, 0, 0, 0);
    palette[kIndexOutline] = colors.outline;
    palette[kIndexText] = colors.text;
    image.setColorTable(palette);
    image.fill(kIndexBackground);
    for (int y = indices.FirstBandRow(); y <= indices.LastBandRow(); ++y) {
        const auto row = indices.BandRow(y);
        std::memcpy(image.scanLine(y), row.data(), row.size());
    }
    return image;
}

int WritePngSubpicture(const SettingsValues& settings, int width, int height,
                       std::string_view caption, std::string_view fileName)
{
    const auto indices = renderIndices(settings, width, height, caption);
    const auto png =
        indices ? encodePng(DiscSubpictureImage(*indices, DiscColorsOf(settings))) : std::nullopt;
    if (!png) {
        ShowErrorBox(kStringNoMemory);
        return 0;
    }
    const std::string path = SubpicturePath(settings.targetdir, fileName);
    const auto* bytes = reinterpret_cast<const uint8_t*>(png->constData());
    int reason = 0;
    if (!WriteWholeFile(path, {bytes, static_cast<size_t>(png->size())}, &reason)) {
        ShowErrorBox(kStringSubpictureWrite, path, reason);
        return 0;
    }
    return 1;
}
