// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvd_encoder.h"

#include <cstdio>

#include "media/clip_input.h"
#include "media/dvd_program_muxer.h"
#include "media/dvd_subtitle_encoder.h"
#include "media/dvd_video_encoder.h"
#include "media/sound_encoder.h"

namespace {

// How often progress is told: once a second of PAL video.
constexpr int64_t kProgressEvery = 25;

class DvdTitleEncoder {
public:
    explicit DvdTitleEncoder(const DvdEncodeRequest& request) : m_request(request) {}

    DvdEncodeResult Run();

private:
    bool open();
    bool openStreams();
    bool encodeAll();
    bool finish();
    bool onPicture(AVFrame& picture);
    bool onSound(AVFrame& sound);
    bool muxSubpicturesUpTo(int64_t frame);
    bool isSceneStart(int64_t frame);
    bool fail(std::string why);

    const DvdEncodeRequest& m_request;
    DvdEncodeResult m_result;
    ClipInput m_input;
    DvdVideoEncoder m_video;
    SoundEncoder m_audio;
    DvdSubtitleEncoder m_subtitles;
    DvdProgramMuxer m_muxer;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int m_subtitleStream = -1;
    int64_t m_frame = 0;
    int64_t m_total = 0;
    size_t m_nextSubpicture = 0;
    size_t m_nextScene = 0;
    DvdSubpicture m_picture;
    bool m_stopped = false;
};

DvdEncodeResult DvdTitleEncoder::Run()
{
    const bool done = open() && encodeAll() && finish();
    if (!done) {
        m_result.end = m_stopped ? DvdEncodeResult::End::Stopped : DvdEncodeResult::End::Failed;
        std::remove(m_request.output.c_str());
        return m_result;
    }
    m_result.end = DvdEncodeResult::End::Done;
    m_result.frames = m_frame;
    return m_result;
}

bool DvdTitleEncoder::fail(std::string why)
{
    if (m_result.error.empty()) {
        m_result.error = std::move(why);
    }
    return false;
}

bool DvdTitleEncoder::open()
{
    std::string error;
    if (!m_input.Open(m_request.clip, error)) {
        return fail(m_request.clip + ": " + error);
    }
    if (!m_video.Open(m_input.Video(), m_input.FrameRate(), error)) {
        return fail(error);
    }
    m_result.pal = m_video.Pal();
    m_result.wide = m_video.Wide();
    m_result.hasSound = m_input.Audio() != nullptr;
    if (m_result.hasSound && !m_audio.Open(*m_input.Audio(), kDvdSound, error)) {
        return fail(error);
    }
    const AVCodecContext& video = m_video.Context();
    if (m_request.subpictures != nullptr &&
        !m_subtitles.Open(video.width, video.height, video.framerate, m_request.palette, error)) {
        return fail(error);
    }
    m_total = m_input.FrameCount();
    return openStreams();
}

bool DvdTitleEncoder::openStreams()
{
    std::string error;
    if (!m_muxer.Open(m_request.output, error)) {
        return fail(m_request.output + ": " + error);
    }
    m_videoStream = m_muxer.AddStream(m_video.Context());
    if (m_result.hasSound) {
        m_audioStream = m_muxer.AddStream(m_audio.Context());
    }
    if (m_request.subpictures != nullptr) {
        m_subtitleStream = m_muxer.AddStream(m_subtitles.Context());
    }
    if (m_videoStream < 0 || (m_result.hasSound && m_audioStream < 0) ||
        (m_request.subpictures != nullptr && m_subtitleStream < 0)) {
        return fail("the program stream takes no more streams");
    }
    if (!m_muxer.Begin(error)) {
        return fail(m_request.output + ": " + error);
    }
    return true;
}

bool DvdTitleEncoder::encodeAll()
{
    const auto picture = [this](AVFrame& frame) { return onPicture(frame); };
    const auto sound = [this](AVFrame& frame) { return onSound(frame); };
    for (;;) {
        switch (m_input.Next(picture, sound)) {
        case ClipInput::Step::More:
            break;
        case ClipInput::Step::End:
            return true;
        case ClipInput::Step::Failed:
            return fail("the clip could not be encoded");
        }
    }
}

bool DvdTitleEncoder::onPicture(AVFrame& picture)
{
    if (m_request.running != nullptr && !*m_request.running) {
        m_stopped = true;
        return false;
    }
    if (!muxSubpicturesUpTo(m_frame)) {
        return false;
    }
    const auto sink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_videoStream, m_video.Context().time_base);
    };
    if (!m_video.Encode(picture, m_frame, isSceneStart(m_frame), sink)) {
        return fail("the video could not be encoded");
    }
    ++m_frame;
    if (m_request.progress && m_frame % kProgressEvery == 0) {
        m_request.progress(m_frame, m_total);
    }
    return true;
}

bool DvdTitleEncoder::isSceneStart(int64_t frame)
{
    const auto& starts = m_request.sceneStarts;
    while (m_nextScene < starts.size() && starts[m_nextScene] < frame) {
        ++m_nextScene;
    }
    return m_nextScene < starts.size() && starts[m_nextScene] == frame;
}

// Each subpicture goes into the stream just before the picture it starts
// on, so the muxer never holds more than a few of them.
bool DvdTitleEncoder::muxSubpicturesUpTo(int64_t frame)
{
    DvdSubpictureSource* source = m_request.subpictures;
    if (source == nullptr) {
        return true;
    }
    const auto sink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_subtitleStream, m_subtitles.Context().time_base);
    };
    while (m_nextSubpicture < source->Count() &&
           source->StartFrame(m_nextSubpicture) <= frame) {
        if (!source->Draw(m_nextSubpicture++, m_picture)) {
            return fail("a subpicture could not be drawn");
        }
        if (m_picture.width > 0 && m_picture.height > 0 && !m_subtitles.Encode(m_picture, sink)) {
            return fail("a subpicture could not be encoded");
        }
    }
    return true;
}

bool DvdTitleEncoder::onSound(AVFrame& sound)
{
    const auto sink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_audioStream, m_audio.Context().time_base);
    };
    return m_audio.Encode(sound, sink) || fail("the sound could not be encoded");
}

bool DvdTitleEncoder::finish()
{
    const auto videoSink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_videoStream, m_video.Context().time_base);
    };
    const auto soundSink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_audioStream, m_audio.Context().time_base);
    };
    if (!m_video.Flush(videoSink) || (m_result.hasSound && !m_audio.Flush(soundSink))) {
        return fail("the last pictures could not be encoded");
    }
    std::string error;
    if (!m_muxer.Finish(error)) {
        return fail(m_request.output + ": " + error);
    }
    if (m_request.progress) {
        m_request.progress(m_frame, m_frame);
    }
    return true;
}

}  // namespace

DvdEncodeResult EncodeDvdTitle(const DvdEncodeRequest& request)
{
    return DvdTitleEncoder(request).Run();
}
