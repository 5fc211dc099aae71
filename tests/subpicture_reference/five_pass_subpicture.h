// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The subpicture as the plain rule makes it, kept as the oracle of the
// product's writers: a canvas of the whole picture filled white, the caption
// drawn five times (four diagonal moves in red, then in place in black), every
// band pixel read and sorted into its key index, each row encoded into runs
// of equal indices, and the file written with its headers. Nothing here is
// kept between pictures, and none of it shares code with the product's
// band drawing or its row encoder.

#include <QImage>
#include <QtGlobal>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/key_colors.h"
#include "render/memory_canvas.h"
#include "render/png_subpicture.h"
#include "render/text_rect.h"
#include "settings/settings_values.h"

// A subpicture as palette indices, one per pixel, rows top first. Only the
// rows of the caption band hold their own indices; every other row is all
// background.
class SubpictureIndices {
public:
    // The band is the rows first to last, both included, cut to the picture;
    // no row is in it when first > last. Band rows start as background.
    SubpictureIndices(int width, int height, int firstBandRow, int lastBandRow);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int FirstBandRow() const { return m_first; }
    int LastBandRow() const { return m_last; }
    bool IsBandRow(int y) const { return y >= m_first && y <= m_last; }

    // The indices of band row y (IsBandRow(y) must hold).
    std::span<uint8_t> BandRow(int y);
    std::span<const uint8_t> BandRow(int y) const;

private:
    int m_width;
    int m_height;
    int m_first;
    int m_last;
    std::vector<uint8_t> m_band;
};

// Fills the created canvas white and draws caption on it in black, outlined
// in red when settings.drawoutline is set, placed by the layout rule with the
// canvas size. Answers the text rectangle, whose rows from top to bottom
// (both included) are the caption band. Draws nothing on an empty canvas.
TextRect DrawSubpictureCanvas(MemoryCanvas& canvas, const SettingsValues& settings,
                              std::string_view caption);

// Sorts the pixels of one canvas row (Format_RGB32, row.size() pixels).
void ClassifyRow(const uchar* scanLine, std::span<uint8_t> row);

// Sorts every pixel of the band rows of canvas into its index: the rows from
// the text rectangle's top to its bottom, both included.
SubpictureIndices ClassifyCaptionBand(const MemoryCanvas& canvas, const TextRect& textRect);

// Appends a run of length pixels of one index, cut into runs of at most 255.
void AppendRle4Run(size_t length, uint8_t index, std::vector<uint8_t>& out);
// Appends the runs of one row of indices (0 to 15), without an end code.
void AppendRle4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& out);
// Appends the runs of a row of width background pixels, without an end code.
void AppendRle4BackgroundRow(int width, std::vector<uint8_t>& out);

// The pixel data of a whole subpicture: rows bottom first, each followed by
// 00 00, except the top row, followed by 00 01.
std::vector<uint8_t> EncodeRle4(const SubpictureIndices& picture);

// Writes the file header, the info header, the palette and the encoded rows
// to path; false when it cannot be written.
bool WriteSubpictureFile(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& encoded);

// The subpicture as the PNG writer's paletted image: background clear, the
// outline and the text in their disc colours.
QImage DiscSubpictureImage(const SubpictureIndices& indices, DiscColors colors);
