// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "media/container_metadata.h"
#include "media/dvd_subpicture.h"
#include "platform/system_time.h"

// One caption of the file's two subtitle tracks: the frame it starts on
// (where it is interleaved), its times in milliseconds and its text, the
// lines joined by line feeds (empty: no text cue). Subpicture n of the
// request's source belongs to cue n.
struct MatroskaCue {
    uint32_t startFrame = 0;
    int64_t startMs = 0;
    int64_t endMs = 0;
    std::string text;
};

// What both subtitle tracks are called and whether a player shows them
// without being asked.
struct SubtitleTrackFacts {
    std::string title;
    std::string language = "und";  // ISO 639-2
    bool shown = false;
};

// What one Matroska file of a clip is made from.
struct MatroskaCopyRequest {
    std::string clip;    // the DV clip, in any container libavformat reads
    std::string output;  // the file to write (replaced)
    // The rate the frame numbers of the cues and chapters count in: the
    // video's times are the starts of its frames at this rate, rounded down
    // to the millisecond, as the cues' times are.
    AVRational frameRate{25, 1};
    std::vector<ContainerChapter> chapters;
    std::optional<SYSTEMTIME> firstRecording;  // the creation time, if any
    bool asRecorded = false;                   // see SetContainerCreationTime
    DvdPalette palette{};
    DvdSubpictureSource* subpictures = nullptr;  // none: no subpicture track
    std::vector<MatroskaCue> cues;
    SubtitleTrackFacts tracks;
    // Called now and then with the frames copied and the clip's frames (0
    // when the container does not say).
    std::function<void(int64_t done, int64_t total)> progress;
    // Copying ends, stopped, as soon as this is cleared.
    const std::atomic<int>* running = nullptr;
};

struct MatroskaCopyResult {
    enum class End { Done, Stopped, Failed };
    End end = End::Failed;
    std::string error;   // why it failed, in a few words
    int64_t frames = 0;  // video packets copied
};

// Writes the clip's DV video and sound, packet for packet as they are, into
// a Matroska file with the video marked bottom field first at the request's
// rate and the clip's aspect, a DVD subpicture track drawn from the
// subpictures against the palette, a SubRip track of the cues' texts, the
// chapters and the creation time. The output is complete only when the
// result is Done; otherwise what was written is removed.
MatroskaCopyResult CopyClipToMatroska(const MatroskaCopyRequest& request);
