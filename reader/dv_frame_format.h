// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// What every DV frame is, whatever the AVI headers around it say: its size in
// bytes by field system, the picture size a header may leave out, and the
// picture sizes this program takes at all.
namespace dv {

inline constexpr double kSixtyFieldRateAbove = 26.0;       // 29.97 frames per second against 25
inline constexpr uint32_t kSixtyFieldFrameBytes = 120000;  // 10 DIF sequences of 12000 bytes
inline constexpr uint32_t kFiftyFieldFrameBytes = 144000;  // 12 DIF sequences
// No DV frame is smaller, so a file of n bytes holds at most n / this frames.
inline constexpr uint32_t kSmallestFrameBytes = kSixtyFieldFrameBytes;

// A header width or height of 0 stands for the DV picture of the field system.
inline constexpr int kDefaultWidth = 720;
inline constexpr int kSixtyFieldHeight = 480;
inline constexpr int kFiftyFieldHeight = 576;
// The frame the window and the preview take while no clip is open.
inline constexpr int kNoClipWidth = kDefaultWidth;
inline constexpr int kNoClipHeight = kFiftyFieldHeight;

// The frame sizes a clip may have. A subpicture is as large as the frame and
// its canvas takes at most 4096 pixels a side (the render library checks that
// the two stay equal); the script header gives the height less 2, which must
// stay positive. A real DV clip is 720 x 576 or 720 x 480.
inline constexpr int kMaxFrameSide = 4096;
inline constexpr int kMinFrameWidth = 1;
inline constexpr int kMinFrameHeight = 3;

// The frame rates a clip may have: above 0 and at most this many frames per
// second. A DV clip runs at 25 or 29.97; a rate of 0 would put every cue at
// the clip's start, and one of billions every cue within its first second.
inline constexpr double kMaxFramesPerSecond = 1000.0;

// Frames per second as rate / scale; 0 when the scale is 0.
inline double FramesPerSecond(uint32_t rate, uint32_t scale)
{
    return scale == 0 ? 0 : static_cast<double>(rate) / scale;
}

}  // namespace dv
