// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "media/av_owners.h"

// A DV clip read through libavformat: its video decoded frame by frame, one
// picture per video packet, and its first sound stream, if any. A packet that
// does not decode gives the picture before it again (grey before the first),
// so the n-th picture is always the clip's frame n and subpictures timed by
// frame numbers stay on their frames.
class ClipInput {
public:
    // False with error set when the file has no decodable video.
    bool Open(const std::string& path, std::string& error);

    const AVCodecParameters& Video() const { return *m_format->streams[m_video]->codecpar; }
    AVRational FrameRate() const { return m_rate; }
    // Sound parameters, or null for a clip without sound.
    const AVCodecContext* Audio() const { return m_audioDecoder.get(); }
    // The clip's frames as its container counts them; 0 when unknown.
    int64_t FrameCount() const;

    using FrameSink = std::function<bool(AVFrame&)>;
    enum class Step { More, End, Failed };
    // Reads one packet and hands what it decodes to the sinks (a sink's
    // false fails the step). After End the decoders have been drained.
    Step Next(const FrameSink& video, const FrameSink& audio);
    // Steps to the end (true) or to the first failed step (false).
    bool ReadAll(const FrameSink& video, const FrameSink& audio);

private:
    bool openVideo(std::string& error);
    void openAudio();
    bool videoPacket(const AVPacket& packet, const FrameSink& sink);
    bool audioPacket(const AVPacket* packet, const FrameSink& sink);
    bool repeatLastPicture(const FrameSink& sink);

    AvInputPtr m_format;
    int m_video = -1;
    int m_audio = -1;
    AVRational m_rate{25, 1};
    AvCodecPtr m_videoDecoder;
    AvCodecPtr m_audioDecoder;
    AvPacketPtr m_packet{av_packet_alloc()};
    AvFramePtr m_decoded{av_frame_alloc()};
    AvFramePtr m_lastPicture{av_frame_alloc()};
};
