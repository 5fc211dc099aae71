// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/caption_overlay.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace {

// Turns a subpicture into lists of samples to blend, one list a plane, and then blends those lists
// into any number of pictures. SetFormat has to come before Show, because addChroma places the
// chroma samples by the shifts it stores, and Apply clips by the same shifts. Show works out each
// pixel's opacity and colour, fills the Y' list itself and hands both arrays to addChroma for Cb
// and Cr. Fully clear pixels leave no entry, so Apply visits only what the text covers.
constexpr int kLevels = 15;
constexpr int kOpaque = 255;

// Kept as doubles so that chroma is rounded only after a block has been averaged.
struct Ycc {
    double y, cb, cr;
};

// ITU-R BT.601 in studio range: Y' 16 to 235, Cb and Cr 16 to 240.
Ycc yccOf(uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF;
    const double g = (rgb >> 8) & 0xFF;
    const double b = rgb & 0xFF;
    // White gives Y' 16 + 219 = 235 with Cb and Cr at 128; black gives 16, 128, 128.
    return {16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255,
            128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255,
            128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255};
}

uint8_t byteOf(double value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

bool CaptionOverlay::SetFormat(AVPixelFormat format)
{
    const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(format);
    // Asking for exactly three components shuts out grey formats and those with an alpha plane.
    if (description == nullptr || description->nb_components != 3 ||
        (description->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) != 0 ||
        (description->flags & AV_PIX_FMT_FLAG_PLANAR) == 0) {
        return false;
    }
    // One byte a sample, each component in a plane of its own (NV12's
    // chroma shares one).
    for (int component = 0; component < 3; ++component) {
        if (description->comp[component].depth != 8 ||
            description->comp[component].plane != component ||
            description->comp[component].step != 1) {
            return false;
        }
    }
    // Log2 of the pixels a chroma sample spans each way: 4:2:0 gives 1 and 1, 4:1:1 gives 2 and 0.
    m_chromaShiftX = description->log2_chroma_w;
    m_chromaShiftY = description->log2_chroma_h;
    return true;
}

void CaptionOverlay::Show(const DvdSubpicture& subpicture, const DvdPalette& palette)
{
    // Cleared before the checks, so an empty or too short subpicture shows nothing instead of the
    // one before.
    Clear();
    if (subpicture.width <= 0 || subpicture.height <= 0 ||
        subpicture.indices.size() <
            static_cast<size_t>(subpicture.width) * static_cast<size_t>(subpicture.height)) {
        return;
    }
    std::vector<uint8_t> opacity(subpicture.indices.size(), 0);
    std::vector<uint32_t> colours(subpicture.indices.size(), 0);
    for (size_t n = 0; n < subpicture.indices.size(); ++n) {
        // The masks keep the lookups within 4 keys and 16 palette entries whatever the data holds.
        const DvdKey& key = subpicture.keys[subpicture.indices[n] & 3];
        // Contrast 8 gives 8 * 255 / 15 = 136; anything above 15 counts as 15.
        opacity[n] = static_cast<uint8_t>(std::min<int>(key.contrast, kLevels) * kOpaque / kLevels);
        colours[n] = palette[key.entry & 15];
        if (opacity[n] != 0) {
            m_inks[0].push_back({subpicture.x + static_cast<int>(n % subpicture.width),
                                 subpicture.y + static_cast<int>(n / subpicture.width),
                                 opacity[n], byteOf(yccOf(colours[n]).y)});
        }
    }
    addChroma(subpicture, opacity, colours);
}

// Each chroma sample covers a block of pixels; it is blended as far as the
// block's pixels are on average, toward their opacity-weighted colour.
void CaptionOverlay::addChroma(const DvdSubpicture& subpicture,
                               const std::vector<uint8_t>& opacity,
                               const std::vector<uint32_t>& colours)
{
    const int blockWidth = 1 << m_chromaShiftX;
    const int blockHeight = 1 << m_chromaShiftY;
    // First and last blocks touched: x 5 and width 4 at shift 1 give columns 2 to 4, which span
    // pixels 4 to 9.
    const int firstX = subpicture.x >> m_chromaShiftX;
    const int lastX = (subpicture.x + subpicture.width - 1) >> m_chromaShiftX;
    const int firstY = subpicture.y >> m_chromaShiftY;
    const int lastY = (subpicture.y + subpicture.height - 1) >> m_chromaShiftY;
    for (int cy = firstY; cy <= lastY; ++cy) {
        for (int cx = firstX; cx <= lastX; ++cx) {
            double weight = 0, cb = 0, cr = 0;
            for (int y = cy * blockHeight; y < (cy + 1) * blockHeight; ++y) {
                for (int x = cx * blockWidth; x < (cx + 1) * blockWidth; ++x) {
                    const int sx = x - subpicture.x;
                    const int sy = y - subpicture.y;
                    // Pixels of an edge block outside the subpicture add no weight but still count
                    // in the block's size below, so chroma fades at the edges.
                    if (sx < 0 || sy < 0 || sx >= subpicture.width || sy >= subpicture.height) {
                        continue;
                    }
                    const size_t n = static_cast<size_t>(sy) * subpicture.width + sx;
                    const Ycc colour = yccOf(colours[n]);
                    weight += opacity[n];
                    cb += opacity[n] * colour.cb;
                    cr += opacity[n] * colour.cr;
                }
            }
            if (weight > 0) {
                // Two solid pixels in a 2x2 block weigh 510: the mean opacity is 510 / 4, rounded
                // to 128, while the colour is divided by 510, so clear pixels do not tint it.
                const auto mean = byteOf(weight / (blockWidth * blockHeight));
                m_inks[1].push_back({cx, cy, mean, byteOf(cb / weight)});
                m_inks[2].push_back({cx, cy, mean, byteOf(cr / weight)});
            }
        }
    }
}

void CaptionOverlay::Apply(AVFrame& picture) const
{
    for (int plane = 0; plane < 3; ++plane) {
        // Rounded up, as the last pixel of an odd width has a chroma sample too: 5 at shift 1
        // gives 3.
        const int width = plane == 0 ? picture.width : AV_CEIL_RSHIFT(picture.width, m_chromaShiftX);
        const int height =
            plane == 0 ? picture.height : AV_CEIL_RSHIFT(picture.height, m_chromaShiftY);
        for (const Ink& ink : m_inks[plane]) {
            if (ink.x < 0 || ink.y < 0 || ink.x >= width || ink.y >= height) {
                continue;
            }
            uint8_t& sample = picture.data[plane][static_cast<ptrdiff_t>(ink.y) *
                                                      picture.linesize[plane] + ink.x];
            // Integer division drops the fraction toward zero, so 127 is added in the direction of
            // the change to round to nearest: 100 toward 200 at opacity 128 gives 100 + 12927 /
            // 255 = 150. Opacity 255 gives exactly ink.value.
            sample = static_cast<uint8_t>(
                sample + ((ink.value - sample) * ink.opacity + (ink.value >= sample ? 127 : -127)) /
                             kOpaque);
        }
    }
}
