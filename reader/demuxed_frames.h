// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "reader/frame_source.h"

// What a demuxer library (media/) found in a file: the DV frames of its
// first DV video stream, from the demuxer's index, or why there are none.
struct DemuxedFrames {
    enum class Outcome {
        Frames,     // frames holds the DV stream's frames in order
        NotAClip,   // the library knows no container in the file
        NoDvVideo,  // a container without DV video; holds says what it has
        Damaged     // a QuickTime file the library cannot read
    };
    Outcome outcome = Outcome::NotAClip;
    std::vector<FrameExtent> frames;
    std::string holds;  // "its video is h264", "it holds no video"
};

// Reads the frames of the file at path. With quickTime (the file begins with
// a QuickTime atom) the QuickTime demuxer reads it; without, the library
// probes what the file is, and only a QuickTime or MP4 file gives frames.
using DemuxerIndexReader = DemuxedFrames (*)(std::string_view path, bool quickTime);
