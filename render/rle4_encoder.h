// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/subpicture_indices.h"

// BMP run-length encoding with 4 bits per pixel, encoded mode only: each run
// is a count (1 to 255) and its index in both nibbles. Absolute mode and
// deltas are never written, so a player's decoder meets only the simplest
// codes.

// Appends a run of length pixels of one index, cut into runs of at most 255.
void AppendRle4Run(size_t length, uint8_t index, std::vector<uint8_t>& out);

// Appends the runs of one row of indices (0 to 15), without an end code.
void AppendRle4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& out);

// Appends the runs of a row of width background pixels, without an end code:
// FF 00 FF 00 D2 00 for the 720 pixels of a DV frame.
void AppendRle4BackgroundRow(int width, std::vector<uint8_t>& out);

// Appends the code that ends a row: 00 00 (end of line), or 00 01 (end of
// bitmap) after the last row written, the top one.
void AppendRle4RowEnd(bool topRow, std::vector<uint8_t>& out);

// The pixel data of a whole subpicture: rows bottom first (BMP order), each
// followed by 00 00 (end of line), except the top row, followed by 00 01
// (end of bitmap). Room for the unencoded 4-bit image is reserved first; a
// dense caption may need more, and the buffer grows as needed.
std::vector<uint8_t> EncodeRle4(const SubpictureIndices& picture);
