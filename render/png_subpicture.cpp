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
#include "platform/whole_file.h"
#include "render/color_table.h"
#include "render/key_colors.h"
#include "render/subpicture_writer.h"
#include "res/string_table.h"

namespace {

// Turns a caption into a paletted PNG: the band is drawn, its rows are stored as key indices in an
// image kept between calls, and that image is encoded in memory before being written to disk.
// Colour and opacity live only in the palette, so the pixel rows hold nothing but index numbers.
constexpr int kContrastLevels = 16;
constexpr int kAlphaPerLevel = 255 / (kContrastLevels - 1);  // 17

// COLORREF keeps red in its low byte, hence the shifts. Contrast 12 gives alpha 12 * 17 = 204; 20
// is clamped to 15 and gives 255.
QRgb discColor(int32_t colorIndex, int32_t contrast)
{
    const COLORREF color = ColorTableEntry(colorIndex);
    const int alpha = kAlphaPerLevel * std::clamp(contrast, 0, kContrastLevels - 1);
    return qRgba(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, alpha);
}

// Encoding goes to memory first, so a failure here comes before the target file is touched.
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

// A paletted image of background only; null when its memory cannot be had.
QImage blankDiscImage(int width, int height, DiscColors colors)
{
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull()) {
        return image;
    }
    QList<QRgb> palette(3);
    palette[kIndexBackground] = qRgba(0, 0, 0, 0);
    palette[kIndexOutline] = colors.outline;
    palette[kIndexText] = colors.text;
    image.setColorTable(palette);
    // For an indexed image fill takes a palette index, not a colour.
    image.fill(kIndexBackground);
    return image;
}

bool writePng(const QImage& image, const std::string& targetdir, std::string_view fileName)
{
    const auto png = encodePng(image);
    if (!png) {
        ShowErrorBox(kStringNoMemory);
        return false;
    }
    const std::string path = SubpicturePath(targetdir, fileName);
    const auto* bytes = reinterpret_cast<const uint8_t*>(png->constData());
    int reason = 0;
    if (!WriteWholeFile(path, {bytes, static_cast<size_t>(png->size())}, &reason)) {
        ShowErrorBox(kStringSubpictureWrite, path, reason);
        return false;
    }
    return true;
}

}  // namespace

DiscColors DiscColorsOf(const SettingsValues& settings)
{
    return {.text = discColor(settings.color1, settings.contrast1),
            .outline = discColor(settings.color2, settings.contrast2)};
}

PngSubpictureWriter::PngSubpictureWriter(const SettingsValues& settings, int width, int height)
    : m_settings(settings), m_width(width), m_height(height), m_band(settings, width, height)
{
}

int PngSubpictureWriter::Write(std::string_view caption, std::string_view fileName)
{
    bool rendered = false;
    try {
        rendered = render(caption);
    } catch (const std::bad_alloc&) {
        rendered = false;
    }
    if (!rendered) {
        ShowErrorBox(kStringNoMemory);
        return 0;
    }
    return writePng(m_image, m_settings.targetdir, fileName) ? 1 : 0;
}

// Puts the band of caption into the kept image; false when the picture has
// a size no canvas or image takes.
bool PngSubpictureWriter::render(std::string_view caption)
{
    if (!m_band.Draw(caption)) {
        return false;
    }
    // The image is made on the first successful draw; later calls reuse it along with its palette.
    if (m_image.isNull()) {
        m_image = blankDiscImage(m_width, m_height, DiscColorsOf(m_settings));
        if (m_image.isNull()) {
            return false;
        }
    }
    // Clears the last picture's rows before their range is overwritten below. If the old band was
    // rows 400 to 440 and the new one is 410 to 430, rows 400 to 409 and 431 to 440 would
    // otherwise keep old text. The initial range 0 to -1 makes the first pass clear nothing.
    for (int y = m_inkedFirst; y <= m_inkedLast; ++y) {
        std::memset(m_image.scanLine(y), kIndexBackground, static_cast<size_t>(m_width));
    }
    m_inkedFirst = m_band.FirstRow();
    m_inkedLast = m_band.LastRow();
    for (int y = m_inkedFirst; y <= m_inkedLast; ++y) {
        m_band.WriteIndexRow(y, {m_image.scanLine(y), static_cast<size_t>(m_width)});
    }
    return true;
}

// Uses a writer for this one picture, so nothing is kept for the next call.
int WritePngSubpicture(const SettingsValues& settings, int width, int height,
                       std::string_view caption, std::string_view fileName)
{
    return PngSubpictureWriter(settings, width, height).Write(caption, fileName);
}
