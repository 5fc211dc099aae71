// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "reader/timecode.h"

// One subtitle event of the script: the subpicture numbered `number` covers
// the frames from `start` up to, but not including, `end`.
struct SubtitleEvent {
    int number = 1;
    Timecode start;
    Timecode end;
    std::string fileName;  // bare bitmap name; the bitmap lies in the target folder
};
