// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mp4_encoder.h"

#include <cstdio>

#include "media/clip_input.h"
#include "media/encode_progress.h"
#include "media/h264_video_encoder.h"
#include "media/mp4_muxer.h"
#include "media/scene_starts.h"
#include "media/sound_encoder.h"
#include "media/watch_pictures.h"

namespace {

// Turns one clip into an MP4 by passing decoded frames through a chain of callbacks. ClipInput
// hands pictures to onPicture and sound to onSound; pictures go through WatchPictures, come back
// in onWatchPicture with their frame numbers and are encoded, and both encoders send their packets
// to the muxer's sinks. Run opens everything, reads the whole clip and then empties the chain from
// front to back. A callback that returns false ends the run, and m_stopped tells a requested stop
// from a failure.
class Mp4FileEncoder {
public:
    explicit Mp4FileEncoder(const Mp4EncodeRequest& request)
        : m_request(request),
          m_progress(request.progress, request.running),
          m_scenes(request.sceneStarts)
    {
    }

    Mp4EncodeResult Run();

private:
    bool open();
    bool openStreams();
    bool encodeAll();
    bool finish();
    bool onPicture(AVFrame& picture);
    bool onWatchPicture(AVFrame& picture, int64_t frame);
    bool onSound(AVFrame& sound);
    bool fail(std::string why);

    const Mp4EncodeRequest& m_request;
    Mp4EncodeResult m_result;
    ClipInput m_input;
    WatchPictures m_pictures;
    H264VideoEncoder m_video;
    SoundEncoder m_audio;
    Mp4Muxer m_muxer;
    EncodeProgress m_progress;
    SceneStarts m_scenes;
    // Both sinks are filled in openStreams, since they need the stream numbers the muxer gives
    // out; the sound's stays empty for a clip without sound.
    PacketSink m_videoSink;
    PacketSink m_soundSink;
    int64_t m_total = 0;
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
    // The first reason stays: when onSound has failed, encodeAll calls this again with a vaguer
    // one.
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
    // The size of the pictures that come out, which is known only once m_pictures is open and may
    // differ from the clip's; the encoder must be opened with it.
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

// Runs last in open, as the streams are described by encoders that are already open. Streams and
// chapters must be in place before Begin writes the header.
bool Mp4FileEncoder::openStreams()
{
    std::string error;
    if (!m_muxer.Open(m_request.output, error)) {
        return fail(m_request.output + ": " + error);
    }
    const int videoStream = m_muxer.AddStream(m_video.Context());
    const int audioStream = m_result.hasSound ? m_muxer.AddStream(m_audio.Context()) : -1;
    if (videoStream < 0 || (m_result.hasSound && audioStream < 0)) {
        return fail("the MP4 takes no more streams");
    }
    if (m_request.describe &&
        !m_request.describe(m_muxer.Context(), m_input.FrameRate(), m_total)) {
        return fail("the chapters could not be written");
    }
    // The sink is told the unit the encoder counts in. For the video that is one frame, so at 25/1
    // a packet stamped 50 belongs at 2 seconds.
    m_videoSink = m_muxer.SinkFor(videoStream, m_video.Context().time_base);
    if (m_result.hasSound) {
        m_soundSink = m_muxer.SinkFor(audioStream, m_audio.Context().time_base);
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
    // A requested stop also arrives here as false; Run looks at m_stopped first, so it is still
    // reported as Stopped.
    return m_input.ReadAll(picture, sound) ||
           fail(m_pictures.Error().empty() ? "the clip could not be encoded" : m_pictures.Error());
}

bool Mp4FileEncoder::onPicture(AVFrame& picture)
{
    // The only place a stop is asked about, once per decoded picture; when finish has begun, the
    // encode runs to its end.
    if (m_progress.StopAsked()) {
        m_stopped = true;
        return false;
    }
    // One picture in need not mean one out, so the number is taken from the callback and not
    // counted here.
    return m_pictures.Push(picture, [this](AVFrame& ready, int64_t frame) {
        return onWatchPicture(ready, frame);
    });
}

// Shared by onPicture and finish, so pictures held back to the end are counted and checked for
// scene starts like the others.
bool Mp4FileEncoder::onWatchPicture(AVFrame& picture, int64_t frame)
{
    if (!m_video.Encode(picture, frame, m_scenes.IsStart(frame), m_videoSink)) {
        return fail("the video could not be encoded");
    }
    ++m_result.frames;
    m_progress.Encoded(m_result.frames, m_total);
    return true;
}

bool Mp4FileEncoder::onSound(AVFrame& sound)
{
    return m_audio.Encode(sound, m_soundSink) || fail("the sound could not be encoded");
}

// The order follows the chain: the held pictures go to the video encoder before it is flushed, and
// both encoders give up their last packets before the muxer completes the file.
bool Mp4FileEncoder::finish()
{
    const auto picture = [this](AVFrame& ready, int64_t frame) {
        return onWatchPicture(ready, frame);
    };
    if (!m_pictures.Finish(picture)) {
        return fail(m_pictures.Error().empty() ? "the last pictures could not be encoded"
                                               : m_pictures.Error());
    }
    if (!m_video.Flush(m_videoSink) || (m_result.hasSound && !m_audio.Flush(m_soundSink))) {
        return fail("the last pictures could not be encoded");
    }
    std::string error;
    if (!m_muxer.Finish(error)) {
        return fail(m_request.output + ": " + error);
    }
    m_progress.Finished(m_result.frames);
    return true;
}

}  // namespace

Mp4EncodeResult EncodeMp4(const Mp4EncodeRequest& request)
{
    return Mp4FileEncoder(request).Run();
}

// With both missing the parts join to "this FFmpeg has no H.264 encoder (libx264) and no AAC
// encoder".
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
