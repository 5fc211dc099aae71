// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A 4-bit run-length BMP as the subpicture writer must produce it, decoded
// strictly: every row exactly width pixels of encoded runs ended by an
// end-of-line escape, the last by end-of-bitmap, nothing after it, and headers
// that agree with the file's length. Kept apart from the writer's encoder so
// that a mistake in one is not repeated in the check.
struct Rle4Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // width x height, top row first
};

std::optional<Rle4Bitmap> DecodeStrictRle4Bmp(std::span<const uint8_t> file);
