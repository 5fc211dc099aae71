// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/caption_band.h"
#include "settings/settings_values.h"

// Writes the subpictures of one job, all of one size and one look, as 4-bit
// RLE BMPs: the caption band drawn as CaptionBand draws it, every other row
// background. The band, the file buffer and the encoding of a background
// row are kept from one picture to the next, and each file is written with
// one write.
class SubpictureWriter {
public:
    // settings must outlive the writer; its font is read at the first Write,
    // the rest of its look at every Write.
    SubpictureWriter(const SettingsValues& settings, int width, int height);
    SubpictureWriter(const SubpictureWriter&) = delete;
    SubpictureWriter& operator=(const SubpictureWriter&) = delete;

    // As WriteSubpicture below.
    int Write(std::string_view caption, std::string_view fileName);

private:
    bool encode(std::string_view caption);
    void writeFile();

    const SettingsValues& m_settings;
    int m_width;
    int m_height;
    CaptionBand m_band;
    std::vector<uint8_t> m_blankRow;  // the runs of a row of background
    std::vector<uint8_t> m_file;      // headers, palette and encoded rows,
    size_t m_fileSize = 0;            // of which so many bytes are this picture's
};

// Draws caption into a width x height subpicture with the look of settings
// (font, x, y, align, drawoutline) and writes it as a 4-bit RLE BMP named
// fileName inside settings.targetdir. Answers 1 when the file was written;
// 0 after an error box (no memory, no canvas, or the file could not be
// created or written; that box names the file).
int WriteSubpicture(const SettingsValues& settings, int width, int height, std::string_view caption,
                    std::string_view fileName);

// targetdir and fileName joined with one '/'.
std::string SubpicturePath(std::string_view targetdir, std::string_view fileName);
