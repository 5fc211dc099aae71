// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvd_encoder.h"

#include <cstdio>

#include "media/clip_input.h"
#include "media/dvd_program_muxer.h"
#include "media/dvd_subtitle_encoder.h"
#include "media/dvd_video_encoder.h"
#include "media/encode_progress.h"
#include "media/scene_starts.h"
#include "media/sound_encoder.h"

namespace {

// Runs one title from clip to program stream in a single pass: open sets up the input, the
// encoders and the muxer, encodeAll lets the clip reader drive onPicture and onSound, and finish
// drains the encoders and closes the stream. Encoded packets reach the muxer through one sink per
// stream. Each step returns false to end the run, and Run turns that into a result and removes the
// output. The request is held by reference, so it must outlive the object.
class DvdTitleEncoder {
public:
    explicit DvdTitleEncoder(const DvdEncodeRequest& request)
        : m_request(request),
          m_progress(request.progress, request.running),
          m_scenes(request.sceneStarts)
    {
    }

    DvdEncodeResult Run();

private:
    bool open();
    bool openStreams();
    bool encodeAll();
    bool finish();
    bool onPicture(AVFrame& picture);
    bool onSound(AVFrame& sound);
    bool muxSubpicturesUpTo(int64_t frame);
    bool fail(std::string why);

    const DvdEncodeRequest& m_request;
    DvdEncodeResult m_result;
    ClipInput m_input;
    DvdVideoEncoder m_video;
    SoundEncoder m_audio;
    DvdSubtitleEncoder m_subtitles;
    DvdProgramMuxer m_muxer;
    EncodeProgress m_progress;
    SceneStarts m_scenes;
    PacketSink m_videoSink;
    PacketSink m_soundSink;
    PacketSink m_subpictureSink;
    // Index of the next picture while encoding, and so also the number of pictures encoded so far.
    int64_t m_frame = 0;
    int64_t m_total = 0;
    // The first subpicture not yet drawn; it only moves forward.
    size_t m_nextSubpicture = 0;
    DvdSubpicture m_picture;
    // Tells a requested stop from a failure, since both come back from the steps as false.
    bool m_stopped = false;
};

// The steps run in order and the first false skips the rest. After a stop, error may hold text
// too, because encodeAll records its general reason for any false; end is what tells the two
// apart.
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

// Keeps the first reason given, so a precise one from onPicture or onSound is not replaced by the
// general one encodeAll adds afterwards. It returns false so that callers can return its result
// directly.
bool DvdTitleEncoder::fail(std::string why)
{
    if (m_result.error.empty()) {
        m_result.error = std::move(why);
    }
    return false;
}

// The video encoder is opened before the subtitle encoder, which takes its picture size and frame
// rate from it. The streams come last, since each is added from an opened encoder's context.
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

// Adds every stream before Begin, and makes each sink with the time base of the encoder that feeds
// it.
bool DvdTitleEncoder::openStreams()
{
    std::string error;
    if (!m_muxer.Open(m_request.output, error)) {
        return fail(m_request.output + ": " + error);
    }
    const int videoStream = m_muxer.AddStream(m_video.Context());
    const int audioStream = m_result.hasSound ? m_muxer.AddStream(m_audio.Context()) : -1;
    int subtitleStream = -1;
    if (m_request.subpictures != nullptr) {
        subtitleStream = m_muxer.AddStream(m_subtitles.Context());
        m_subpictureSink = m_muxer.SinkFor(subtitleStream, m_subtitles.Context().time_base);
    }
    // A missing sound or subpicture stream also has index -1, so those two count as refused only
    // when they were wanted.
    if (videoStream < 0 || (m_result.hasSound && audioStream < 0) ||
        (m_request.subpictures != nullptr && subtitleStream < 0)) {
        return fail("the program stream takes no more streams");
    }
    m_videoSink = m_muxer.SinkFor(videoStream, m_video.Context().time_base);
    if (m_result.hasSound) {
        m_soundSink = m_muxer.SinkFor(audioStream, m_audio.Context().time_base);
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
    return m_input.ReadAll(picture, sound) || fail("the clip could not be encoded");
}

// Handles one decoded picture. The stop request is checked here, so a stop takes effect between
// pictures.
bool DvdTitleEncoder::onPicture(AVFrame& picture)
{
    if (m_progress.StopAsked()) {
        m_stopped = true;
        return false;
    }
    if (!muxSubpicturesUpTo(m_frame)) {
        return false;
    }
    // m_frame is still this picture's zero-based index here, used for its time and for the scene
    // lookup. It is raised only after success, so the first progress call reports 1.
    if (!m_video.Encode(picture, m_frame, m_scenes.IsStart(m_frame), m_videoSink)) {
        return fail("the video could not be encoded");
    }
    ++m_frame;
    m_progress.Encoded(m_frame, m_total);
    return true;
}

// Each subpicture goes into the stream just before the picture it starts
// on, so the muxer never holds more than a few of them.
bool DvdTitleEncoder::muxSubpicturesUpTo(int64_t frame)
{
    DvdSubpictureSource* source = m_request.subpictures;
    if (source == nullptr) {
        return true;
    }
    // Start frames must ascend, because the loop ends at the first one that lies ahead. With
    // starts 0, 40 and 40, frame 0 takes one and frame 40 takes both others.
    while (m_nextSubpicture < source->Count() &&
           source->StartFrame(m_nextSubpicture) <= frame) {
        if (!source->Draw(m_nextSubpicture++, m_picture)) {
            return fail("a subpicture could not be drawn");
        }
        // A subpicture drawn with no width or height is passed over without an error, and its
        // index is already used up.
        if (m_picture.width > 0 && m_picture.height > 0 &&
            !m_subtitles.Encode(m_picture, m_subpictureSink)) {
            return fail("a subpicture could not be encoded");
        }
    }
    return true;
}

bool DvdTitleEncoder::onSound(AVFrame& sound)
{
    return m_audio.Encode(sound, m_soundSink) || fail("the sound could not be encoded");
}

// The encoders are flushed before the muxer finishes, because their last packets still go through
// the sinks into it. Finished is reported only once the stream is closed without error.
bool DvdTitleEncoder::finish()
{
    if (!m_video.Flush(m_videoSink) || (m_result.hasSound && !m_audio.Flush(m_soundSink))) {
        return fail("the last pictures could not be encoded");
    }
    std::string error;
    if (!m_muxer.Finish(error)) {
        return fail(m_request.output + ": " + error);
    }
    m_progress.Finished(m_frame);
    return true;
}

}  // namespace

DvdEncodeResult EncodeDvdTitle(const DvdEncodeRequest& request)
{
    return DvdTitleEncoder(request).Run();
}
