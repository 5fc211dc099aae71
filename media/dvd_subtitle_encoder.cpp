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

std::string paletteOption(const DvdPalette& palette)
{
    std::string text;
    for (const uint32_t color : palette) {
        char entry[8];
        std::snprintf(entry, sizeof entry, "%06x", color & 0xFFFFFFu);
        text += (text.empty() ? "" : ",") + std::string(entry);
    }
    return text;
}

}  // namespace

bool DvdSubtitleEncoder::Open(int width, int height, AVRational frameRate,
                              const DvdPalette& palette, std::string& error)
{
    m_frameRate = frameRate;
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
    AVSubtitleRect rect{};
    rect.x = picture.x;
    rect.y = picture.y;
    rect.w = picture.width;
    rect.h = picture.height;
    rect.nb_colors = static_cast<int>(picture.colors.size());
    rect.type = SUBTITLE_BITMAP;
    rect.data[0] = const_cast<uint8_t*>(picture.indices.data());
    rect.linesize[0] = picture.width;
    rect.data[1] = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(picture.colors.data()));
    AVSubtitleRect* rects[] = {&rect};
    AVSubtitle subtitle{};
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    subtitle.start_display_time = 0;
    subtitle.end_display_time = static_cast<uint32_t>(av_rescale(end - start, 1000, 90000));
    subtitle.pts = av_rescale_q(start, kStreamTimeBase, AV_TIME_BASE_Q);
    std::vector<uint8_t> unit(kMaxUnitBytes);
    const int size = avcodec_encode_subtitle(m_encoder.get(), unit.data(), kMaxUnitBytes, &subtitle);
    if (size <= 0 || av_new_packet(m_packet.get(), size) < 0) {
        return false;
    }
    std::copy_n(unit.data(), size, m_packet->data);
    m_packet->pts = m_packet->dts = start;
    m_packet->duration = end - start;
    const bool handed = sink(*m_packet);
    av_packet_unref(m_packet.get());
    return handed;
}
