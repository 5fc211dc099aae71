// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "media/av_owners.h"
#include "media/packet_sink.h"

// How the sound is coded: the codec, its bit rate and its name in messages.
struct SoundCoding {
    AVCodecID codec;
    int64_t bitRate;
    const char* name;
};
// A DVD's sound: AC-3 at 448 kbit/s.
inline constexpr SoundCoding kDvdSound{AV_CODEC_ID_AC3, 448000, "AC-3"};
// Sound for watching anywhere: AAC at 192 kbit/s.
inline constexpr SoundCoding kWatchingSound{AV_CODEC_ID_AAC, 192000, "AAC"};

// A clip's sound coded at 48 kHz stereo: DV's 32 kHz (and any other rate or
// layout) is resampled first. The sound runs from the start without a gap,
// sample after sample.
class SoundEncoder {
public:
    // decoder: the clip's open sound decoder.
    bool Open(const AVCodecContext& decoder, const SoundCoding& coding, std::string& error);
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
