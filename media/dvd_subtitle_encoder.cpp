// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvd_subtitle_encoder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

constexpr AVRational kStreamTimeBase{1, 90000};
// A subpicture unit of a DVD is at most 53220 bytes.
constexpr int kMaxUnitBytes = 53220;
// The encoder knows three strengths of a colour: clear, half (alpha 0x80,
// written as contrast 8) and solid (0xFF, written as 15).
constexpr uint32_t kSolid = 0xFF000000u;
constexpr uint32_t kHalf = 0x80000000u;
// The display control sequence as the encoder writes it: its delay and the
// offset of the next sequence, then SET_COLOR (0x03) with the palette
// entries of the four pixel codes and SET_CONTR (0x04) with their contrasts,
// code 3 in the highest nibble.
constexpr size_t kSetColorAt = 4;
constexpr size_t kSetContrastAt = 7;
constexpr uint8_t kSetColor = 0x03;
constexpr uint8_t kSetContrast = 0x04;

std::string paletteOption(const DvdPalette& palette)
{
    std::string text;
    for (const uint32_t color : palette) {
        char entry[8];
        std::snprintf(entry, sizeof entry, "%06x", color & 0xFFFFFFu);
        if (!text.empty()) {
            text += ',';
        }
        text += entry;
    }
    return text;
}

// The rectangle's colours for the encoder: each visible key its palette
// entry, solid, and a second key of the same entry half, so the two stay
// apart; the contrasts themselves are written afterwards.
std::array<uint32_t, 4> encoderColors(const DvdSubpicture& picture, const DvdPalette& palette)
{
    std::array<uint32_t, 4> colors{};
    for (size_t k = 0; k < picture.keys.size(); ++k) {
        const DvdKey key = picture.keys[k];
        if (key.contrast == 0) {
            continue;
        }
        const bool second = std::any_of(picture.keys.begin(), picture.keys.begin() + k,
                                        [key](const DvdKey& other) {
                                            return other.contrast != 0 && other.entry == key.entry;
                                        });
        colors[k] = (second ? kHalf : kSolid) | (palette[key.entry & 0xF] & 0xFFFFFFu);
    }
    return colors;
}

// The contrast of the key that a pixel code with entry and the encoder's
// strength stands for.
uint8_t contrastOf(const DvdSubpicture& picture, uint8_t entry, uint8_t strength)
{
    if (strength == 0) {
        return 0;
    }
    bool seen = false;
    for (const DvdKey& key : picture.keys) {
        if (key.contrast == 0 || key.entry != entry) {
            continue;
        }
        if (strength == 0xF || seen) {
            return key.contrast;
        }
        seen = true;
    }
    return strength;
}

// Writes the keys' own contrast levels over the encoder's three strengths.
bool setContrasts(std::vector<uint8_t>& unit, size_t size, const DvdSubpicture& picture)
{
    if (size < 4) {
        return false;
    }
    const size_t control = size_t(unit[2]) << 8 | unit[3];
    if (control > size || size - control < kSetContrastAt + 3 ||
        unit[control + kSetColorAt] != kSetColor || unit[control + kSetContrastAt] != kSetContrast) {
        return false;
    }
    const uint8_t* colors = &unit[control + kSetColorAt + 1];
    uint8_t* contrasts = &unit[control + kSetContrastAt + 1];
    for (int code = 0; code < 4; ++code) {
        const int byte = code < 2 ? 1 : 0;
        const int shift = code % 2 == 0 ? 0 : 4;
        const uint8_t entry = (colors[byte] >> shift) & 0xF;
        const uint8_t strength = (contrasts[byte] >> shift) & 0xF;
        const uint8_t level = contrastOf(picture, entry, strength);
        contrasts[byte] = uint8_t((contrasts[byte] & ~(0xF << shift)) | (level << shift));
    }
    return true;
}

}  // namespace

bool DvdSubtitleEncoder::Open(int width, int height, AVRational frameRate,
                              const DvdPalette& palette, std::string& error)
{
    m_frameRate = frameRate;
    m_palette = palette;
    m_encoder = AllocEncoder(AV_CODEC_ID_DVD_SUBTITLE);
    if (!m_encoder) {
        error = "no DVD subtitle encoder";
        return false;
    }
    m_encoder->width = width;
    m_encoder->height = height;
    m_encoder->time_base = kStreamTimeBase;
    av_opt_set(m_encoder->priv_data, "palette", paletteOption(palette).c_str(), 0);
    if (const int code = avcodec_open2(m_encoder.get(), m_encoder->codec, nullptr); code < 0) {
        error = "the DVD subtitle encoder refused: " + AvErrorText(code);
        return false;
    }
    return true;
}

bool DvdSubtitleEncoder::Encode(const DvdSubpicture& picture, const PacketSink& sink)
{
    const int64_t start = av_rescale_q(picture.start, av_inv_q(m_frameRate), kStreamTimeBase);
    const int64_t end = av_rescale_q(picture.end, av_inv_q(m_frameRate), kStreamTimeBase);
    std::array<uint32_t, 4> colors = encoderColors(picture, m_palette);
    AVSubtitleRect rect{};
    rect.x = picture.x;
    rect.y = picture.y;
    rect.w = picture.width;
    rect.h = picture.height;
    rect.nb_colors = static_cast<int>(colors.size());
    rect.type = SUBTITLE_BITMAP;
    rect.data[0] = const_cast<uint8_t*>(picture.indices.data());
    rect.linesize[0] = picture.width;
    rect.data[1] = reinterpret_cast<uint8_t*>(colors.data());
    AVSubtitleRect* rects[] = {&rect};
    AVSubtitle subtitle{};
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    subtitle.end_display_time = static_cast<uint32_t>(av_rescale(end - start, 1000, 90000));
    subtitle.pts = av_rescale_q(start, kStreamTimeBase, AV_TIME_BASE_Q);
    m_unit.resize(kMaxUnitBytes);
    const int size = avcodec_encode_subtitle(m_encoder.get(), m_unit.data(), kMaxUnitBytes, &subtitle);
    if (size <= 0 || !setContrasts(m_unit, size_t(size), picture) ||
        av_new_packet(m_packet.get(), size) < 0) {
        return false;
    }
    std::copy_n(m_unit.data(), size, m_packet->data);
    m_packet->pts = m_packet->dts = start;
    m_packet->duration = end - start;
    const bool handed = sink(*m_packet);
    av_packet_unref(m_packet.get());
    return handed;
}
