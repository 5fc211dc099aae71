// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>
#include <string_view>

#include "render/caption_band.h"
#include "settings/settings_values.h"

// The colours a subpicture's key indices show on the disc: the background
// clear, the text and the outline in their DVD colour numbers, each as
// opaque as its contrast level (0 clear to 15 solid, alpha 17 per level, so
// an authoring tool that keeps four bits of alpha gets the level back).
struct DiscColors {
    QRgb text = 0;
    QRgb outline = 0;
};
DiscColors DiscColorsOf(const SettingsValues& settings);

// Writes the PNG subpictures of one job, all of one size and one look: the
// caption band drawn as the BMP's (CaptionBand), sorted into a paletted
// image of the frame's size with three entries (background, outline, text at
// the indices' own numbers: a DVD subpicture holds at most four colours,
// clear included). The image is kept from one picture to the next, only the
// rows written last cleared. Its sides need not be even: spumux pads a
// picture to whole field pairs itself.
class PngSubpictureWriter {
public:
    // settings must outlive the writer; its font and its disc colours (the
    // image's palette) are read at the first Write, the place, alignment and
    // outline at every Write.
    PngSubpictureWriter(const SettingsValues& settings, int width, int height);
    PngSubpictureWriter(const PngSubpictureWriter&) = delete;
    PngSubpictureWriter& operator=(const PngSubpictureWriter&) = delete;

    // As WritePngSubpicture below.
    int Write(std::string_view caption, std::string_view fileName);

private:
    bool render(std::string_view caption);

    const SettingsValues& m_settings;
    int m_width;
    int m_height;
    CaptionBand m_band;
    QImage m_image;        // paletted, in the disc colours
    int m_inkedFirst = 0;  // the rows of m_image that the last picture
    int m_inkedLast = -1;  // wrote; the others are all background
};

// Draws caption exactly as the BMP subpicture is drawn (same canvas, font,
// layout and outline) and writes it as a PNG in the disc colours of settings,
// named fileName inside settings.targetdir. Answers 1 when the file was
// written; 0 after an error box (no memory or canvas, or the file could not
// be written; that box names the file). No part of a file is left behind.
int WritePngSubpicture(const SettingsValues& settings, int width, int height,
                       std::string_view caption, std::string_view fileName);
