// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "media/av_owners.h"
#include "platform/system_time.h"

// What a video file says about the tape beside its streams: chapters at the
// scenes and the moment recording began, set on a muxer's context, in the
// form every libavformat muxer that knows them writes (Matroska's chapters
// and DateUTC, MP4's chapter list and mvhd time). The creation time is set
// before the header is written; the chapters may come as late as just
// before the trailer, where Matroska and MP4 write those they meet, so the
// last can end with the last frame written.

// A chapter from frame startFrame up to the next chapter's start, named.
struct ContainerChapter {
    int64_t startFrame = 0;
    std::string title;
};

// Adds chapters, in ascending order of their starts, to output: each ends
// where the next begins and the last at endFrame, timed exactly in frames of
// frameRate, numbered from 1. Chapters that start at or after endFrame, or
// not after the one before, are left out. False when memory ran out (the
// chapters added so far stay and are freed with the context).
bool AddContainerChapters(AVFormatContext& output, const std::vector<ContainerChapter>& chapters,
                          AVRational frameRate, int64_t endFrame);

// The recording time first as the UTC text of "creation_time"
// ("2024-05-01T12:30:00.000000Z"). asRecorded: the fields are the camera's
// own, written as UTC unchanged; else they are the machine zone's local time
// and are converted. None when they are no instant.
std::optional<std::string> CreationTimeText(const SYSTEMTIME& first, bool asRecorded);

// Sets output's "creation_time" from CreationTimeText; false when there is
// none or memory ran out (nothing is set then).
bool SetContainerCreationTime(AVFormatContext& output, const SYSTEMTIME& first, bool asRecorded);
