// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "job/video_outputs.h"
#include "orlecto_version.h"
#include "reader/demuxed_frames.h"

// orlecto-batch's media side (job/media_side.h) as a module of its own,
// orlecto-media.so beside the command: media/, the video outputs and FFmpeg
// with the libraries it links. The command opens it the first time a run
// needs it (a clip in QuickTime, a video output, FFmpeg's log asked for), so
// that a scan with the subtitle outputs alone starts without loading them.
//
// The module holds its own copy of the layers below media/ for the linker's
// sake, but the command exports its symbols (ENABLE_EXPORTS), and the
// dynamic linker binds the module's calls to those the command holds:
// there is one error box handler, one program clock. The module's entry
// point answers the functions below; a module of another version, or one
// whose answer has another layout, is refused.
struct MediaModule {
    const char* version;
    size_t size;
    DemuxerIndexReader readDemuxerIndex;
    void (*setDemuxerLogging)(bool verbose);
    VideoOutputMaker makeVideoOutput;
};

inline constexpr char kMediaModuleFile[] = "orlecto-media.so";
inline constexpr char kMediaModuleEntry[] = "OrlectoMediaModule";
