// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "media/av_owners.h"
#include "media/dvd_video_encoder.h"

// The title's sound as AC-3 at 448 kbit/s, 48 kHz stereo: DV's 32 kHz (and
// any other rate or layout) is resampled first. The sound runs from the
// title's start without a gap, sample after sample.
class DvdAudioEncoder {
public:
    // decoder: the clip's open sound decoder.
    bool Open(const AVCodecContext& decoder, std::string& error);
    const AVCodecContext& Context() const { return *m_encoder; }

    bool Encode(const AVFrame& sound, const PacketSink& sink);
    // Encodes what the resampler and the queue still hold, then drains.
    bool Flush(const PacketSink& sink);

private:
    bool openResampler(const AVCodecContext& decoder);
    bool queue(uint8_t* const* samples, int count);
    bool encodeQueued(bool all, const PacketSink& sink);
    bool send(AVFrame* frame, const PacketSink& sink);

    AvCodecPtr m_encoder;
    SwrPtr m_resampler;
    AudioFifoPtr m_queue;
    AvFramePtr m_block{av_frame_alloc()};
    AvPacketPtr m_packet{av_packet_alloc()};
    int64_t m_samplesSent = 0;
};
