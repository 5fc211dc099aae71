// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvd_audio_encoder.h"

#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace {

// Turns decoded sound of varying rate, layout and frame length into fixed-size AC-3 blocks at 48
// kHz stereo. Open must succeed first; each Encode then resamples one frame into the queue, cuts
// full blocks from it and hands the finished packets to the sink. Flush ends the run by emptying
// the resampler, the queue and the encoder in that order. Block times come from a running sample
// count, not from the input frames.
constexpr int kRate = 48000;
constexpr int64_t kBitRate = 448000;

}  // namespace

// The order matters: the encoder's frame_size is known only once avcodec_open2 has succeeded, and
// both the queue and the resampler take their format from the opened encoder.
bool DvdAudioEncoder::Open(const AVCodecContext& decoder, std::string& error)
{
    m_encoder = AllocEncoder(AV_CODEC_ID_AC3);
    if (!m_encoder) {
        error = "no AC-3 encoder";
        return false;
    }
    m_encoder->sample_rate = kRate;
    // One tick is one sample, so a block's pts is simply the number of samples sent before it.
    m_encoder->time_base = {1, kRate};
    m_encoder->bit_rate = kBitRate;
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&m_encoder->ch_layout, 2);
    if (const int code = avcodec_open2(m_encoder.get(), m_encoder->codec, nullptr); code < 0) {
        error = "the AC-3 encoder refused: " + AvErrorText(code);
        return false;
    }
    m_queue.reset(av_audio_fifo_alloc(m_encoder->sample_fmt, m_encoder->ch_layout.nb_channels,
                                      m_encoder->frame_size));
    if (!m_queue || !openResampler(decoder)) {
        error = "the clip's sound cannot be resampled";
        return false;
    }
    return true;
}

// A layout that gives only a channel count, or none, is replaced by the default for that count,
// with stereo standing in for a count of zero. One channel of unknown order is thus read as mono.
bool DvdAudioEncoder::openResampler(const AVCodecContext& decoder)
{
    AVChannelLayout in{};
    if (decoder.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder.ch_layout.nb_channels <= 0) {
        av_channel_layout_default(&in, decoder.ch_layout.nb_channels > 0
                                           ? decoder.ch_layout.nb_channels : 2);
    } else if (av_channel_layout_copy(&in, &decoder.ch_layout) < 0) {
        return false;
    }
    SwrContext* resampler = nullptr;
    const int code = swr_alloc_set_opts2(&resampler, &m_encoder->ch_layout,
                                         m_encoder->sample_fmt, kRate, &in, decoder.sample_fmt,
                                         decoder.sample_rate, 0, nullptr);
    // The resampler context keeps its own copy of the layout, so this one is released whether or
    // not the allocation worked.
    av_channel_layout_uninit(&in);
    m_resampler.reset(resampler);
    return code >= 0 && swr_init(resampler) >= 0;
}

bool DvdAudioEncoder::Encode(const AVFrame& sound, const PacketSink& sink)
{
    // An upper bound that includes samples still held from earlier calls. 1600 samples at 32 kHz
    // come to 2400 at 48 kHz, plus whatever was held back.
    const int room = swr_get_out_samples(m_resampler.get(), sound.nb_samples);
    if (room < 0) {
        return false;
    }
    uint8_t** out = nullptr;
    // The extra sample keeps the size above zero, since FFmpeg refuses to allocate a buffer for no
    // samples.
    if (av_samples_alloc_array_and_samples(&out, nullptr, m_encoder->ch_layout.nb_channels,
                                           room + 1, m_encoder->sample_fmt, 0) < 0) {
        return false;
    }
    const int made = swr_convert(m_resampler.get(), out, room + 1,
                                 const_cast<const uint8_t**>(sound.extended_data),
                                 sound.nb_samples);
    // The result is kept until both buffers are freed, so a failed conversion leaks nothing.
    const bool queued = made >= 0 && queue(out, made);
    // All planes share one allocation that starts at out[0]; the array of plane pointers is a
    // second one.
    av_freep(&out[0]);
    av_freep(&out);
    return queued && encodeQueued(false, sink);
}

// A count of zero is a success, as the resampler may keep a short input to itself. The FIFO grows
// when a write exceeds its room.
bool DvdAudioEncoder::queue(uint8_t* const* samples, int count)
{
    return count == 0 ||
           av_audio_fifo_write(m_queue.get(), reinterpret_cast<void**>(const_cast<uint8_t**>(samples)), count) ==
               count;
}

// AC-3 takes blocks of exactly frame_size samples; the last, when all is
// asked for, is filled up with silence.
bool DvdAudioEncoder::encodeQueued(bool all, const PacketSink& sink)
{
    const int blockSize = m_encoder->frame_size;
    while (av_audio_fifo_size(m_queue.get()) >= blockSize ||
           (all && av_audio_fifo_size(m_queue.get()) > 0)) {
        // The encoder may still hold a reference to the previous block's samples, so each block
        // gets a new buffer.
        av_frame_unref(m_block.get());
        m_block->nb_samples = blockSize;
        m_block->format = m_encoder->sample_fmt;
        m_block->sample_rate = kRate;
        if (av_channel_layout_copy(&m_block->ch_layout, &m_encoder->ch_layout) < 0 ||
            av_frame_get_buffer(m_block.get(), 0) < 0) {
            return false;
        }
        // Silence goes in first and the read then covers the front of it. With AC-3's 1536 samples
        // a block, a last 1000 leave 536 silent.
        av_samples_set_silence(m_block->extended_data, 0, blockSize,
                               m_encoder->ch_layout.nb_channels, m_encoder->sample_fmt);
        av_audio_fifo_read(m_queue.get(), reinterpret_cast<void**>(m_block->extended_data),
                           blockSize);
        m_block->pts = m_samplesSent;
        m_samplesSent += blockSize;
        if (!send(m_block.get(), sink)) {
            return false;
        }
    }
    return true;
}

bool DvdAudioEncoder::Flush(const PacketSink& sink)
{
    // With no new input this is the most the resampler can still give; a null input below makes it
    // give that up.
    const int left = swr_get_out_samples(m_resampler.get(), 0);
    if (left > 0) {
        const int channels = m_encoder->ch_layout.nb_channels;
        std::vector<float> room(static_cast<size_t>(left) * static_cast<size_t>(channels));
        std::vector<uint8_t*> planes;
        for (int channel = 0; channel < channels; ++channel) {
            // The planes lie one after another in room, each left samples long, which suits the
            // encoder's planar float format.
            planes.push_back(reinterpret_cast<uint8_t*>(room.data() + channel * left));
        }
        const int made = swr_convert(m_resampler.get(), planes.data(), left, nullptr, 0);
        if (made < 0 || !queue(planes.data(), made)) {
            return false;
        }
    }
    // The null frame puts the encoder into draining, after which it takes no more sound.
    return encodeQueued(true, sink) && send(nullptr, sink);
}

// Sends one block, or null to drain, then takes every packet that is ready, so the encoder has
// room for the next block.
bool DvdAudioEncoder::send(AVFrame* frame, const PacketSink& sink)
{
    if (avcodec_send_frame(m_encoder.get(), frame) < 0) {
        return false;
    }
    for (;;) {
        const int code = avcodec_receive_packet(m_encoder.get(), m_packet.get());
        // EAGAIN means the encoder wants more input, EOF that draining is complete; both are the
        // normal end of the loop.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return true;
        }
        if (code < 0) {
            return false;
        }
        const bool handed = sink(*m_packet);
        // The packet is reused for the next receive, so its data is dropped once the sink returns,
        // even if the sink refused it.
        av_packet_unref(m_packet.get());
        if (!handed) {
            return false;
        }
    }
}
