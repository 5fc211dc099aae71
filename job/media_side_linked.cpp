// SPDX-License-Identifier: GPL-3.0-or-later
// The media side of a program that links media/ (job/media_side.h).
#include "job/media_side.h"

#include "job/video_outputs.h"
#include "media/demuxer_index.h"

// Forwards each call with its arguments unchanged to the matching function of media/ or
// job/video_outputs.h; it adds no check or state, and the caller receives ownership of the output
// that MakeVideoOutput returns.
DemuxedFrames MediaDemuxerIndex(std::string_view path, bool quickTime)
{
    return ReadDemuxerIndex(path, quickTime);
}

void MediaDemuxerLogging(bool verbose)
{
    SetDemuxerLogging(verbose);
}

std::unique_ptr<SubtitleOutput> MediaVideoOutput(int32_t bit, const SettingsValues& settings,
                                                 OutputClip clip, SubpictureOutput* subpictures,
                                                 int32_t formats)
{
    return MakeVideoOutput(bit, settings, clip, subpictures, formats);
}
