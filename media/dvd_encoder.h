// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "media/dvd_subpicture.h"

// What one DVD title is encoded from and into.
struct DvdEncodeRequest {
    std::string clip;    // the DV clip
    std::string output;  // the program stream to write (replaced)
    // Frames that open a scene, ascending: each starts a closed group of
    // pictures, so a chapter can begin exactly there.
    std::vector<uint32_t> sceneStarts;
    DvdPalette palette{};
    DvdSubpictureSource* subpictures = nullptr;  // none: no subpicture stream
    // Called now and then with the frames encoded and the clip's frames (0
    // when the container does not say).
    std::function<void(int64_t done, int64_t total)> progress;
    // Encoding ends, stopped, as soon as this is cleared.
    const std::atomic<int>* running = nullptr;
};

struct DvdEncodeResult {
    enum class End { Done, Stopped, Failed };
    End end = End::Failed;
    std::string error;  // why it failed, in a few words
    bool pal = true;
    bool wide = false;
    bool hasSound = false;
    int64_t frames = 0;  // pictures encoded
};

// Encodes the clip as one DVD-Video program stream: MPEG-2 video, AC-3 sound
// and, when subpictures are given, one subpicture stream, muxed in this
// process. The output is complete only when the result is Done; otherwise
// what was written is removed.
DvdEncodeResult EncodeDvdTitle(const DvdEncodeRequest& request);
