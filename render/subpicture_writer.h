// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/caption_band.h"
#include "render/memory_canvas.h"
#include "render/text_rect.h"
#include "settings/settings_values.h"

// Writes the subpictures of one job, all of one size and one look, as 4-bit
// RLE BMPs: the caption band drawn as CaptionBand draws it, every other row
// background. The band, the file buffer and the encoding of a background
// row are kept from one picture to the next, and each file is written with
// one write. Every file is byte for byte what the whole-picture stages below
// give.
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

// The stages of WriteSubpicture, each usable (and timed) on its own:
//   DrawSubpictureCanvas  -> ClassifyCaptionBand (subpicture_indices.h)
//   -> EncodeRle4 (rle4_encoder.h) -> WriteSubpictureFile.
// Running out of memory in a stage surfaces as std::bad_alloc from the
// standard containers; WriteSubpicture turns it into the memory error box.

// Fills the created canvas white and draws caption on it in black, outlined
// in red when settings.drawoutline is set, placed by the layout rule with the
// canvas size. Answers the text rectangle, whose rows from top to bottom
// (both included) are the caption band. Draws nothing on an empty canvas.
TextRect DrawSubpictureCanvas(MemoryCanvas& canvas, const SettingsValues& settings,
                              std::string_view caption);

// targetdir and fileName joined with one '/'.
std::string SubpicturePath(std::string_view targetdir, std::string_view fileName);

// Creates (or replaces) the file at path and writes the file header, the info
// header, the palette and the encoded rows, in one write. False when the
// file cannot be created or a write fails; a partly written regular file is
// then removed, so no truncated bitmap is left for the authoring tool, and
// reason, when given, receives the system's error number.
bool WriteSubpictureFile(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& encoded, int* reason = nullptr);
