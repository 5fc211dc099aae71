// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "media/av_owners.h"
#include "media/packet_sink.h"

// H.264 video for watching through libx264: progressive pictures of square
// pixels, 4:2:0, preset medium at a constant rate factor (the quality: 0
// lossless, 51 worst; 18 to 23 look like the source to most eyes). A scene
// start is an IDR picture, so a chapter can be played from exactly there.
class H264VideoEncoder {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        AVRational rate{25, 1};
        bool pal = true;  // the colour primaries of the system
    };
    bool Open(const Picture& picture, int quality, std::string& error);
    const AVCodecContext& Context() const { return *m_encoder; }

    // Encodes the picture of frame number frame (of the Open size, 4:2:0).
    bool Encode(AVFrame& picture, int64_t frame, bool sceneStart, const PacketSink& sink);
    bool Flush(const PacketSink& sink);

private:
    bool drain(const PacketSink& sink);

    AvCodecPtr m_encoder;
    AvPacketPtr m_packet{av_packet_alloc()};
};
