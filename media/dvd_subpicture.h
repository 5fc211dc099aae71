// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The 16 colours of a DVD title's subpicture palette, 0xRRGGBB each. A
// subpicture names its colours by their index in it.
using DvdPalette = std::array<uint32_t, 16>;

// What one key index of a subpicture shows: a palette entry at a contrast
// level, 0 (clear) to 15 (solid).
struct DvdKey {
    uint8_t entry = 0;
    uint8_t contrast = 0;
};

// One subpicture to be shown from frame start up to, not including, frame
// end: the rectangle of the frame at x, y that holds ink, one key index (0
// to 3) per pixel, rows top first, and what each key index shows.
struct DvdSubpicture {
    uint32_t start = 0;
    uint32_t end = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::array<DvdKey, 4> keys{};
};

// The subpictures of a title, in the order of their start frames, drawn
// only when the encoder reaches them, so no more than one is held at once.
class DvdSubpictureSource {
public:
    virtual ~DvdSubpictureSource() = default;
    virtual size_t Count() const = 0;
    virtual uint32_t StartFrame(size_t n) const = 0;
    // Draws subpicture n; false when it could not be drawn (the encode then
    // ends). A subpicture without ink has width or height 0 and is not muxed.
    virtual bool Draw(size_t n, DvdSubpicture& out) = 0;
};
