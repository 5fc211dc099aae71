// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/packet_sink.h"

// Pulls packets until the encoder wants more input (EAGAIN) or has ended, both of which are
// success. The packet is unreferenced even when the sink refuses it.
bool DrainPackets(AVCodecContext& encoder, AVPacket& packet, const PacketSink& sink)
{
    for (;;) {
        const int code = avcodec_receive_packet(&encoder, &packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return true;
        }
        if (code < 0) {
            return false;
        }
        const bool handed = sink(packet);
        av_packet_unref(&packet);
        if (!handed) {
            return false;
        }
    }
}
