// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "media/av_owners.h"
#include "media/dvd_subpicture.h"
#include "media/dvd_video_encoder.h"

// The title's subpicture stream, encoded by libavcodec's DVD subtitle
// encoder against the title's palette: each key colour of a subpicture is
// exactly one palette entry, so the encoder's nearest-colour choice finds
// that entry. The encoder knows only three strengths (clear, half, solid),
// so the keys' own contrast levels are written into each unit's contrast
// command afterwards.
class DvdSubtitleEncoder {
public:
    bool Open(int width, int height, AVRational frameRate, const DvdPalette& palette,
              std::string& error);
    const AVCodecContext& Context() const { return *m_encoder; }

    // Encodes picture, timed by its frames, into one packet for sink.
    bool Encode(const DvdSubpicture& picture, const PacketSink& sink);

private:
    AvCodecPtr m_encoder;
    AvPacketPtr m_packet{av_packet_alloc()};
    std::vector<uint8_t> m_unit;
    DvdPalette m_palette{};
    AVRational m_frameRate{25, 1};
};
