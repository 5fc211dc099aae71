// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/clip_input.h"

namespace {

// Opens a clip, sets up a decoder for its video and, where there is one, its sound, and hands the
// decoded frames to the caller's sinks packet by packet. Open must have succeeded before the other
// calls, since they go through m_format and m_video. Next picks videoPacket or audioPacket by the
// packet's stream index. Both decode into the one shared m_decoded and release it once the sink
// returns, so a sink that wants to keep a frame must take its own reference.
AvCodecPtr openDecoder(const AVCodecParameters& parameters, int threadType)
{
    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    AvCodecPtr context(codec != nullptr ? avcodec_alloc_context3(codec) : nullptr);
    if (!context || avcodec_parameters_to_context(context.get(), &parameters) < 0) {
        return nullptr;
    }
    // Zero lets the library choose the number of threads.
    context->thread_count = 0;
    context->thread_type = threadType;
    return avcodec_open2(context.get(), codec, nullptr) < 0 ? nullptr : std::move(context);
}

// Mid grey in every plane: the picture shown for frames before the first
// that decodes.
bool greyPicture(AVFrame& picture, const AVCodecParameters& video)
{
    // Format and size must be set first, as av_frame_get_buffer sizes the planes from them.
    picture.format = video.format;
    picture.width = video.width;
    picture.height = video.height;
    if (av_frame_get_buffer(&picture, 0) < 0) {
        return false;
    }
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && picture.buf[plane] != nullptr; ++plane) {
        memset(picture.buf[plane]->data, 128, picture.buf[plane]->size);
    }
    return true;
}

}  // namespace

bool ClipInput::Open(const std::string& path, std::string& error)
{
    AVFormatContext* opened = nullptr;
    if (const int code = avformat_open_input(&opened, FileProtocolUrl(path).c_str(), nullptr, nullptr);
        code < 0) {
        error = AvErrorText(code);
        return false;
    }
    // Owned only from here: when opening fails, the library leaves nothing to free.
    m_format.reset(opened);
    if (avformat_find_stream_info(m_format.get(), nullptr) < 0) {
        error = "no stream information";
        return false;
    }
    if (!openVideo(error)) {
        return false;
    }
    // A clip without usable sound still opens; Audio() is then null.
    openAudio();
    return true;
}

// Slice threads only: DV frames decode on their own, and one packet must
// give its own picture at once, so the picture count stays the frame count.
bool ClipInput::openVideo(std::string& error)
{
    m_video = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_video < 0) {
        error = "no video stream";
        return false;
    }
    const AVStream* stream = m_format->streams[m_video];
    m_videoDecoder = openDecoder(*stream->codecpar, FF_THREAD_SLICE);
    if (!m_videoDecoder || stream->codecpar->width <= 0 || stream->codecpar->height <= 0) {
        error = "the video cannot be decoded";
        return false;
    }
    m_rate = av_guess_frame_rate(m_format.get(), m_format->streams[m_video], nullptr);
    // FrameCount inverts the rate, so a zero numerator must not get through; 25 frames a second
    // stands in.
    if (m_rate.num <= 0 || m_rate.den <= 0) {
        m_rate = {25, 1};
    }
    return true;
}

void ClipInput::openAudio()
{
    // Passing m_video makes the library prefer sound that belongs with the chosen video.
    m_audio = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_AUDIO, -1, m_video, nullptr, 0);
    if (m_audio >= 0) {
        m_audioDecoder = openDecoder(*m_format->streams[m_audio]->codecpar, 0);
    }
    if (!m_audioDecoder) {
        // No packet has stream index -1, so Next passes over sound that has no decoder.
        m_audio = -1;
    }
}

int64_t ClipInput::FrameCount() const
{
    const AVStream* stream = m_format->streams[m_video];
    if (stream->nb_frames > 0) {
        return stream->nb_frames;
    }
    if (m_format->duration > 0) {
        // The duration is in microseconds: 10000000 at 25/1 gives 250 frames.
        return av_rescale_q(m_format->duration, AV_TIME_BASE_Q, av_inv_q(m_rate));
    }
    return 0;
}

ClipInput::Step ClipInput::Next(const FrameSink& video, const FrameSink& audio)
{
    const int read = av_read_frame(m_format.get(), m_packet.get());
    if (read < 0) {
        // The null packet drains the sound still held in the decoder, and a sink that refuses it
        // fails the step. The video needs no draining, as each packet's picture is taken at once.
        return audioPacket(nullptr, audio) ? Step::End : Step::Failed;
    }
    // Packets of other streams are dropped and count as handed on.
    bool handed = true;
    if (m_packet->stream_index == m_video) {
        handed = videoPacket(*m_packet, video);
    } else if (m_packet->stream_index == m_audio) {
        handed = audioPacket(m_packet.get(), audio);
    }
    av_packet_unref(m_packet.get());
    return handed ? Step::More : Step::Failed;
}

bool ClipInput::ReadAll(const FrameSink& video, const FrameSink& audio)
{
    Step step = Step::More;
    while (step == Step::More) {
        step = Next(video, audio);
    }
    return step == Step::End;
}

bool ClipInput::videoPacket(const AVPacket& packet, const FrameSink& sink)
{
    if (avcodec_send_packet(m_videoDecoder.get(), &packet) < 0 ||
        avcodec_receive_frame(m_videoDecoder.get(), m_decoded.get()) < 0) {
        return repeatLastPicture(sink);
    }
    av_frame_unref(m_lastPicture.get());
    // A second reference to the same buffers, kept for repeatLastPicture. A sink that draws on the
    // picture must make it writable first, or the drawing would show again in a repeat.
    av_frame_ref(m_lastPicture.get(), m_decoded.get());
    const bool handed = sink(*m_decoded);
    av_frame_unref(m_decoded.get());
    return handed;
}

bool ClipInput::repeatLastPicture(const FrameSink& sink)
{
    // An empty buf[0] means that nothing has decoded yet. The grey picture then stays in
    // m_lastPicture, so it is built once.
    if (m_lastPicture->buf[0] == nullptr && !greyPicture(*m_lastPicture, Video())) {
        return false;
    }
    av_frame_unref(m_decoded.get());
    av_frame_ref(m_decoded.get(), m_lastPicture.get());
    const bool handed = sink(*m_decoded);
    av_frame_unref(m_decoded.get());
    return handed;
}

// packet null drains the decoder. Sound that does not decode is left out:
// the sound then runs early by that much, which a damaged tape has anyway.
bool ClipInput::audioPacket(const AVPacket* packet, const FrameSink& sink)
{
    if (!m_audioDecoder || avcodec_send_packet(m_audioDecoder.get(), packet) < 0) {
        return true;
    }
    // One packet may give no frame or several, so frames are taken until the decoder has none
    // left.
    while (avcodec_receive_frame(m_audioDecoder.get(), m_decoded.get()) >= 0) {
        const bool handed = sink(*m_decoded);
        av_frame_unref(m_decoded.get());
        if (!handed) {
            return false;
        }
    }
    return true;
}
