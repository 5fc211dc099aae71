// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "media/av_owners.h"
#include "media/dvd_subpicture.h"

// What one MP4 for watching is made from and into.
struct Mp4EncodeRequest {
    std::string clip;    // the DV clip
    std::string output;  // the MP4 to write (replaced)
    int quality = 20;    // the H.264 constant rate factor
    // Frames that open a scene, ascending: each is an IDR picture.
    std::vector<uint32_t> sceneStarts;
    // The captions, drawn into the pictures of their frames in the palette's
    // colours; none: the pictures as they are.
    DvdSubpictureSource* captions = nullptr;
    DvdPalette palette{};
    // Writes the file's chapters and metadata into the muxer's context before
    // its header, given the clip's frame rate and frames (as its container
    // counts them; 0 when it does not say); false fails the encode.
    std::function<bool(AVFormatContext& file, AVRational frameRate, int64_t frames)> describe;
    // Called now and then with the frames encoded and the clip's frames (0
    // when the container does not say).
    std::function<void(int64_t done, int64_t total)> progress;
    // Encoding ends, stopped, as soon as this is cleared.
    const std::atomic<int>* running = nullptr;
};

struct Mp4EncodeResult {
    enum class End { Done, Stopped, Failed };
    End end = End::Failed;
    std::string error;  // why it failed, in a few words
    int width = 0;      // of the pictures written
    int height = 0;
    bool hasSound = false;
    int64_t frames = 0;  // pictures encoded
};

// Makes an MP4 that browsers and phones play: the DV pictures deinterlaced
// (libavfilter's bwdif, one picture per frame), the captions blended in at
// the DV picture's 720 columns, then scaled to square pixels
// (SquarePixelSize), H.264 through libx264, the sound as AAC, the index at
// the front. The output is complete only when the result is Done; otherwise
// what was written is removed.
Mp4EncodeResult EncodeMp4(const Mp4EncodeRequest& request);

// The filters between the DV picture and the captions, and between the
// captions and the encoder: the same on the command line of ffmpeg.
std::string DeinterlaceFilters();
std::string SquarePixelFilters(bool pal, bool wide);

// The encoders the MP4 needs that this FFmpeg lacks, as a message ("libx264
// is not installed ..."), or empty.
std::string MissingMp4Encoders();
