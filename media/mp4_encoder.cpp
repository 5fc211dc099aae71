// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mp4_encoder.h"

#include <cstdio>

#include "media/clip_input.h"
#include "media/h264_video_encoder.h"
#include "media/mp4_muxer.h"
#include "media/sound_encoder.h"
#include "media/watch_pictures.h"

namespace {

// How often progress is told: once a second of PAL video.
constexpr int64_t kProgressEvery = 25;

class Mp4FileEncoder {
public:
    explicit Mp4FileEncoder(const Mp4EncodeRequest& request) : m_request(request) {}

    Mp4EncodeResult Run();

private:
    bool open();
    bool openStreams();
    bool encodeAll();
    bool finish();
    bool onPicture(AVFrame& picture);
    bool onWatchPicture(AVFrame& picture, int64_t frame);
    bool onSound(AVFrame& sound);
    bool isSceneStart(int64_t frame);
    bool fail(std::string why);

    const Mp4EncodeRequest& m_request;
    Mp4EncodeResult m_result;
    ClipInput m_input;
    WatchPictures m_pictures;
    H264VideoEncoder m_video;
    SoundEncoder m_audio;
    Mp4Muxer m_muxer;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int64_t m_total = 0;
    size_t m_nextScene = 0;
    bool m_stopped = false;
};

Mp4EncodeResult Mp4FileEncoder::Run()
{
    const bool done = open() && encodeAll() && finish();
    if (!done) {
        m_result.end = m_stopped ? Mp4EncodeResult::End::Stopped : Mp4EncodeResult::End::Failed;
        std::remove(m_request.output.c_str());
        return m_result;
    }
    m_result.end = Mp4EncodeResult::End::Done;
    return m_result;
}

// A packet the file did not take tells why (a full disk) better than the
// step that made it.
bool Mp4FileEncoder::fail(std::string why)
{
    if (m_result.error.empty()) {
        m_result.error = m_muxer.WriteError().empty() ? std::move(why) : m_muxer.WriteError();
    }
    return false;
}

bool Mp4FileEncoder::open()
{
    std::string error;
    if (!m_input.Open(m_request.clip, error)) {
        return fail(m_request.clip + ": " + error);
    }
    if (!m_pictures.Open(m_input.Video(), m_input.FrameRate(), m_request.captions,
                         m_request.palette, error)) {
        return fail(error);
    }
    const PictureSize size = m_pictures.Size();
    m_result.width = size.width;
    m_result.height = size.height;
    if (!m_video.Open({size.width, size.height, m_input.FrameRate(), m_pictures.Pal()},
                      m_request.quality, error)) {
        return fail(error);
    }
    m_result.hasSound = m_input.Audio() != nullptr;
    if (m_result.hasSound && !m_audio.Open(*m_input.Audio(), kWatchingSound, error)) {
        return fail(error);
    }
    m_total = m_input.FrameCount();
    return openStreams();
}

bool Mp4FileEncoder::openStreams()
{
    std::string error;
    if (!m_muxer.Open(m_request.output, error)) {
        return fail(m_request.output + ": " + error);
    }
    m_videoStream = m_muxer.AddStream(m_video.Context());
    if (m_result.hasSound) {
        m_audioStream = m_muxer.AddStream(m_audio.Context());
    }
    if (m_videoStream < 0 || (m_result.hasSound && m_audioStream < 0)) {
        return fail("the MP4 takes no more streams");
    }
    if (m_request.describe &&
        !m_request.describe(m_muxer.Context(), m_input.FrameRate(), m_total)) {
        return fail("the chapters could not be written");
    }
    if (!m_muxer.Begin(error)) {
        return fail(m_request.output + ": " + error);
    }
    return true;
}

bool Mp4FileEncoder::encodeAll()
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
            return fail(m_pictures.Error().empty() ? "the clip could not be encoded"
                                                   : m_pictures.Error());
        }
    }
}

bool Mp4FileEncoder::onPicture(AVFrame& picture)
{
    if (m_request.running != nullptr && !*m_request.running) {
        m_stopped = true;
        return false;
    }
    return m_pictures.Push(picture, [this](AVFrame& ready, int64_t frame) {
        return onWatchPicture(ready, frame);
    });
}

bool Mp4FileEncoder::onWatchPicture(AVFrame& picture, int64_t frame)
{
    const auto sink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_videoStream, m_video.Context().time_base);
    };
    if (!m_video.Encode(picture, frame, isSceneStart(frame), sink)) {
        return fail("the video could not be encoded");
    }
    ++m_result.frames;
    if (m_request.progress && m_result.frames % kProgressEvery == 0) {
        m_request.progress(m_result.frames, m_total);
    }
    return true;
}

bool Mp4FileEncoder::isSceneStart(int64_t frame)
{
    const auto& starts = m_request.sceneStarts;
    while (m_nextScene < starts.size() && starts[m_nextScene] < frame) {
        ++m_nextScene;
    }
    return m_nextScene < starts.size() && starts[m_nextScene] == frame;
}

bool Mp4FileEncoder::onSound(AVFrame& sound)
{
    const auto sink = [this](AVPacket& packet) {
        return m_muxer.Write(packet, m_audioStream, m_audio.Context().time_base);
    };
    return m_audio.Encode(sound, sink) || fail("the sound could not be encoded");
}

bool Mp4FileEncoder::finish()
{
    const auto picture = [this](AVFrame& ready, int64_t frame) {
        return onWatchPicture(ready, frame);
    };
    if (!m_pictures.Finish(picture)) {
        return fail(m_pictures.Error().empty() ? "the last pictures could not be encoded"
                                               : m_pictures.Error());
    }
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
        m_request.progress(m_result.frames, m_result.frames);
    }
    return true;
}

}  // namespace

Mp4EncodeResult EncodeMp4(const Mp4EncodeRequest& request)
{
    return Mp4FileEncoder(request).Run();
}

std::string MissingMp4Encoders()
{
    std::string missing;
    if (avcodec_find_encoder_by_name("libx264") == nullptr) {
        missing = "this FFmpeg has no H.264 encoder (libx264)";
    }
    if (avcodec_find_encoder(AV_CODEC_ID_AAC) == nullptr) {
        missing += std::string(missing.empty() ? "this FFmpeg has" : " and") + " no AAC encoder";
    }
    return missing;
}
