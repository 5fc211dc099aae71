// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "media/av_owners.h"
#include "media/packet_sink.h"

// DVD MPEG-2 video of a DV clip: 720 x 576 at 25 frames per second or 720 x
// 480 at 30000/1001, interlaced with the bottom field first as DV records it
// (written out, since a DV stream made by ffmpeg reports no field order),
// 4:3 or 16:9 as the DV frame's aspect flag says, at the rates a DVD player
// reads (6 Mbit/s, at most 9, a 224 KiB buffer). Every group of pictures is
// closed, and a scene start begins a new one, so a chapter cell can start
// exactly there.
class DvdVideoEncoder {
public:
    // dv: the clip's video; rate: its frame rate.
    bool Open(const AVCodecParameters& dv, AVRational rate, std::string& error);
    const AVCodecContext& Context() const { return *m_encoder; }
    bool Pal() const { return m_pal; }
    bool Wide() const { return m_wide; }

    // Encodes the picture of frame number frame; sceneStart makes it an
    // intra picture that opens a closed group.
    bool Encode(AVFrame& picture, int64_t frame, bool sceneStart, const PacketSink& sink);
    bool Flush(const PacketSink& sink);

private:
    bool configure(const AVCodecParameters& dv, AVRational rate);
    AVFrame* converted(AVFrame& picture);
    bool drain(const PacketSink& sink);

    AvCodecPtr m_encoder;
    SwsPtr m_scaler;
    AvFramePtr m_scaled;
    AvPacketPtr m_packet{av_packet_alloc()};
    bool m_pal = true;
    bool m_wide = false;
};
