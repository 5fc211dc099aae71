// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "reader/ebml_cursor.h"
#include "reader/frame_source.h"

// What the walk over a Matroska file's element headers found.
struct MatroskaFrames {
    enum class Outcome {
        Frames,       // frames holds the DV track's frames in file order
        NotMatroska,  // no EBML header naming a Matroska document
        Damaged,      // an element that does not fit its parent, a laced DV block
        PastEnd,      // an element or a cue that reaches past the end of the file
        NoDvVideo     // no DV video track; holds says what the file has
    };
    Outcome outcome = Outcome::NotMatroska;
    std::vector<FrameExtent> frames;
    std::string holds;
    bool hasCues = false;
};

// Walks the EBML header, the Segment, its Tracks (for the DV track's
// number), its Clusters with their SimpleBlocks and BlockGroups, and its Cues
// (checked against the file), seeking over every payload: only element
// headers and block headers are read. Clusters of unknown size, as a live
// recording writes them, end where an element that is no Cluster child
// begins. Files without Cues are walked the same way.
MatroskaFrames WalkMatroska(const PositionedRead& read, uint64_t fileSize);
