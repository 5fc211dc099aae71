// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/sound_encoder.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace {

// Turns decoded sound into 48 kHz stereo packets. Open must succeed first, as it sets up the
// encoder, the queue and the resampler. Encode resamples a frame into the queue, cuts full blocks
// from it and drains the packets to the sink; Flush, at the very end, empties the resampler, the
// queue and the encoder in that order. Times come from a running count of samples sent, not from
// the incoming frames.
constexpr int kRate = 48000;

}  // namespace

bool SoundEncoder::Open(const AVCodecContext& decoder, const SoundCoding& coding,
                        std::string& error)
{
    m_encoder = AllocEncoder(coding.codec);
    if (!m_encoder) {
        error = std::string("no ") + coding.name + " encoder";
        return false;
    }
    m_encoder->sample_rate = kRate;
    m_encoder->time_base = {1, kRate};
    m_encoder->bit_rate = coding.bitRate;
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&m_encoder->ch_layout, 2);
    if (const int code = avcodec_open2(m_encoder.get(), m_encoder->codec, nullptr); code < 0) {
        error = std::string("the ") + coding.name + " encoder refused: " + AvErrorText(code);
        return false;
    }
    // Made only after avcodec_open2, which is what sets frame_size. This is just the first
    // capacity; the queue grows when more is written.
    m_queue.reset(av_audio_fifo_alloc(m_encoder->sample_fmt, m_encoder->ch_layout.nb_channels,
                                      m_encoder->frame_size));
    if (!m_queue || !openResampler(decoder)) {
        error = "the clip's sound cannot be resampled";
        return false;
    }
    return true;
}

bool SoundEncoder::openResampler(const AVCodecContext& decoder)
{
    AVChannelLayout in{};
    // Without a known layout the default for the channel count is assumed, or stereo when there is
    // no count either.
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
    av_channel_layout_uninit(&in);
    m_resampler.reset(resampler);
    return code >= 0 && swr_init(resampler) >= 0;
}

bool SoundEncoder::Encode(const AVFrame& sound, const PacketSink& sink)
{
    // An upper bound that includes what the resampler still holds from earlier frames, not the
    // exact count.
    const int room = swr_get_out_samples(m_resampler.get(), sound.nb_samples);
    if (room < 0) {
        return false;
    }
    uint8_t** out = nullptr;
    // One sample more than the bound, because libavutil refuses to allocate for zero samples.
    if (av_samples_alloc_array_and_samples(&out, nullptr, m_encoder->ch_layout.nb_channels,
                                           room + 1, m_encoder->sample_fmt, 0) < 0) {
        return false;
    }
    const int made = swr_convert(m_resampler.get(), out, room + 1,
                                 const_cast<const uint8_t**>(sound.extended_data),
                                 sound.nb_samples);
    const bool queued = made >= 0 && queue(out, made);
    // All planes share one allocation that starts at out[0]; the pointer array is a second one.
    av_freep(&out[0]);
    av_freep(&out);
    return queued && encodeQueued(false, sink);
}

bool SoundEncoder::queue(uint8_t* const* samples, int count)
{
    // Nothing to write is success, while a short write counts as failure.
    return count == 0 ||
           av_audio_fifo_write(m_queue.get(), reinterpret_cast<void**>(const_cast<uint8_t**>(samples)), count) ==
               count;
}

// The encoder takes blocks of exactly frame_size samples; the last, when all is
// asked for, is filled up with silence, unless the codec takes a short last
// block (AAC does), which keeps the sound exactly as long as the clip's.
bool SoundEncoder::encodeQueued(bool all, const PacketSink& sink)
{
    const int blockSize = m_encoder->frame_size;
    // With blocks of 1024 and 2500 samples queued, two blocks go out and 452 samples wait for the
    // next call. When all is set, those 452 go out as a short block, or as 1024 with 572 of
    // silence.
    while (av_audio_fifo_size(m_queue.get()) >= blockSize ||
           (all && av_audio_fifo_size(m_queue.get()) > 0)) {
        const bool shortLast = (m_encoder->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
        const int samples =
            shortLast ? std::min(blockSize, av_audio_fifo_size(m_queue.get())) : blockSize;
        // Each block gets a new buffer, since the encoder may still hold a reference to the last
        // one. The unref also resets the fields, so they are all set again.
        av_frame_unref(m_block.get());
        m_block->nb_samples = samples;
        m_block->format = m_encoder->sample_fmt;
        m_block->sample_rate = kRate;
        if (av_channel_layout_copy(&m_block->ch_layout, &m_encoder->ch_layout) < 0 ||
            av_frame_get_buffer(m_block.get(), 0) < 0) {
            return false;
        }
        // Must come before the read, which overwrites only as many samples as the queue has.
        av_samples_set_silence(m_block->extended_data, 0, samples,
                               m_encoder->ch_layout.nb_channels, m_encoder->sample_fmt);
        av_audio_fifo_read(m_queue.get(), reinterpret_cast<void**>(m_block->extended_data),
                           samples);
        // The time base is 1/48000, so the count of samples sent so far is the block's time.
        m_block->pts = m_samplesSent;
        m_samplesSent += samples;
        if (!send(m_block.get(), sink)) {
            return false;
        }
    }
    return true;
}

bool SoundEncoder::Flush(const PacketSink& sink)
{
    const int left = swr_get_out_samples(m_resampler.get(), 0);
    if (left > 0) {
        const int channels = m_encoder->ch_layout.nb_channels;
        std::vector<float> room(static_cast<size_t>(left) * static_cast<size_t>(channels));
        std::vector<uint8_t*> planes;
        for (int channel = 0; channel < channels; ++channel) {
            // The encoder's format is planar float, so each channel has its own run: with left at
            // 100, the second channel starts at float 100.
            planes.push_back(reinterpret_cast<uint8_t*>(room.data() + channel * left));
        }
        const int made = swr_convert(m_resampler.get(), planes.data(), left, nullptr, 0);
        if (made < 0 || !queue(planes.data(), made)) {
            return false;
        }
    }
    // The null frame tells the encoder that no more input comes, so it must follow the last block.
    return encodeQueued(true, sink) && send(nullptr, sink);
}

bool SoundEncoder::send(AVFrame* frame, const PacketSink& sink)
{
    // Draining after each frame keeps the encoder ready to accept the next one.
    return avcodec_send_frame(m_encoder.get(), frame) >= 0 &&
           DrainPackets(*m_encoder, *m_packet, sink);
}
