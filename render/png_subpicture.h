// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>
#include <string_view>

#include "settings/settings_values.h"

class SubpictureIndices;

// The colours a subpicture's key indices show on the disc: the background
// clear, the text and the outline in their DVD colour numbers, each as
// opaque as its contrast level (0 clear to 15 solid, alpha 17 per level, so
// an authoring tool that keeps four bits of alpha gets the level back).
struct DiscColors {
    QRgb text = 0;
    QRgb outline = 0;
};
DiscColors DiscColorsOf(const SettingsValues& settings);

// The subpicture as a paletted image of the frame's size with three entries
// (background, outline, text at the indices' own numbers): a DVD subpicture
// holds at most four colours, clear included. Its sides need not be even:
// spumux pads a picture to whole field pairs itself.
QImage DiscSubpictureImage(const SubpictureIndices& indices, DiscColors colors);

// Draws caption exactly as the BMP subpicture is drawn (same canvas, font,
// layout and outline) and writes it as a PNG in the disc colours of settings,
// named fileName inside settings.targetdir. Answers 1 when the file was
// written; 0 after an error box (no memory or canvas, or the file could not
// be written; that box names the file). No part of a file is left behind.
int WritePngSubpicture(const SettingsValues& settings, int width, int height,
                       std::string_view caption, std::string_view fileName);
