// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/rle4_encoder.h"

#include <algorithm>

// Builds RLE4 data in a growing vector: each append enlarges it by exactly the bytes its codes
// need, then an Rle4Cursor fills them in. EncodeRle4 joins runs and row ends into a whole picture,
// bottom row first.
void AppendRle4Run(size_t length, uint8_t index, std::vector<uint8_t>& out)
{
    const size_t used = out.size();
    out.resize(used + Rle4Cursor::RunBytes(length));
    // The cursor is made after the resize, which may move the vector's storage.
    Rle4Cursor(out.data() + used).Run(length, index);
}

void AppendRle4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& out)
{
    size_t start = 0;
    while (start < indices.size()) {
        // Only the low four bits count, so 0x12 and 0x02 share a run.
        const uint8_t index = indices[start] & 0x0F;
        size_t end = start + 1;
        while (end < indices.size() && (indices[end] & 0x0F) == index) {
            ++end;
        }
        AppendRle4Run(end - start, index, out);
        start = end;
    }
}

void AppendRle4BackgroundRow(int width, std::vector<uint8_t>& out)
{
    AppendRle4Run(static_cast<size_t>(std::max(width, 0)), kIndexBackground, out);
}

void AppendRle4RowEnd(bool topRow, std::vector<uint8_t>& out)
{
    const size_t used = out.size();
    out.resize(used + 2);
    Rle4Cursor(out.data() + used).RowEnd(topRow);
}

std::vector<uint8_t> EncodeRle4(const SubpictureIndices& picture)
{
    std::vector<uint8_t> out;
    // A starting estimate, not a limit: 100 x 10 pixels reserve 500 bytes, and the vector grows
    // beyond that if needed.
    out.reserve(static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()) / 2);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        if (picture.IsBandRow(y)) {
            AppendRle4Row(picture.BandRow(y), out);
        } else {
            AppendRle4BackgroundRow(picture.Width(), out);
        }
        AppendRle4RowEnd(y == 0, out);
    }
    return out;
}
