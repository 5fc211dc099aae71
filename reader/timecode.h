// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A position in the clip as hours, minutes, seconds and frames at the clip's
// frame rate. The seconds are real elapsed time (frame / rate), so at 29.97
// frames per second the frames field is a rounded fraction of a second and can
// reach 30.
struct Timecode {
    double rate = 0;
    double seconds = 0;
    uint32_t frame = 0;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t secs = 0;
    int32_t frames = 0;

    void SetFrame(uint32_t n);
    // false, changing nothing, for h > 99, m > 59, s > 59 or f above rate.
    bool Set(int32_t h, int32_t m, int32_t s, int32_t f);
    std::string Text() const;  // "HH:MM:SS:FF"
};
