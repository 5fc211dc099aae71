// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "job/subpicture_output.h"
#include "job/subtitle_output.h"
#include "reader/demuxed_frames.h"
#include "settings/settings_values.h"

// What the job and the programs need of FFmpeg: the index of a clip in
// QuickTime, the library's log, and the outputs of job/video_outputs.h.
// Every call goes through these, never to media/ itself, so that each
// program decides how it reaches FFmpeg. media_side_linked.cpp calls media/
// and the video outputs directly (the window, the tests, the benchmarks);
// orlecto-batch defines these functions itself (batch/media_module_loader.cpp)
// and opens media/ as a module only when a run needs it, so that the
// linker never takes media_side_linked.cpp, nor anything of FFmpeg, into
// that program: FFmpeg and the hundred libraries it links take longer to
// load on a cold start than a whole scan of a tape's dates takes to read.

// As ReadDemuxerIndex (media/demuxer_index.h); a DemuxerIndexReader.
DemuxedFrames MediaDemuxerIndex(std::string_view path, bool quickTime);

// As SetDemuxerLogging; the programs call it once at their start.
void MediaDemuxerLogging(bool verbose);

// As MakeVideoOutput (job/video_outputs.h).
std::unique_ptr<SubtitleOutput> MediaVideoOutput(int32_t bit, const SettingsValues& settings,
                                                 OutputClip clip, SubpictureOutput* subpictures,
                                                 int32_t formats);
