// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mp4_muxer.h"

// Fits MuxedFile to MP4: Open picks the format, AddStream takes an encoder's stream and Begin
// writes the header.
bool Mp4Muxer::Open(const std::string& path, std::string& error)
{
    return open("mp4", path, "no MP4 muxer", error);
}

int Mp4Muxer::AddStream(const AVCodecContext& encoder)
{
    AVStream* stream = newStream(encoder);
    if (stream == nullptr) {
        return -1;
    }
    stream->avg_frame_rate = encoder.framerate;
    return stream->index;
}

bool Mp4Muxer::Begin(std::string& error)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const bool begun = writeHeader(&options, error);
    // The dictionary is freed here whether or not the header was written.
    av_dict_free(&options);
    return begun;
}
