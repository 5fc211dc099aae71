// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "reader/demuxed_frames.h"

// The frames of the first DV video stream of a QuickTime or MP4 file, from
// libavformat's index, which the QuickTime demuxer fills from the file's
// sample tables when it opens the file; no packet is read. Without quickTime
// the file's kind is probed from its first bytes only (never from its
// name), and only a QuickTime or MP4 file gives frames; of others the answer
// says what they hold. A DemuxerIndexReader for DvClip.
DemuxedFrames ReadDemuxerIndex(std::string_view path, bool quickTime);

// libavformat's own log goes nowhere unless verbose, or unless the
// environment variable ORLECTO_FFMPEG_LOG is set (to an FFmpeg log level
// such as "warning" or "debug"; any other value means "info"). The programs
// call this once at their start.
void SetDemuxerLogging(bool verbose);
