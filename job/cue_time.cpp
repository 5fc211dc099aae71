// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/cue_time.h"

#include <algorithm>
#include <cmath>

namespace {

// NTSC and its relatives run at 1000/1001 of a whole rate. A header may
// store them rounded (2997/100), which over an hour of tape is 3.6 frames
// away from the real pictures.
constexpr double kNtscSlowdown = 1000.0 / 1001.0;
constexpr double kWholeRateTolerance = 1e-6;
constexpr double kSlowedRateTolerance = 0.005;
constexpr int64_t kOtherRateScale = 1000;

}  // namespace

ExactFrameRate ExactRateOf(double framesPerSecond)
{
    if (!(framesPerSecond > 0) || !std::isfinite(framesPerSecond)) {
        return {0, 1};
    }
    const double whole = std::round(framesPerSecond);
    if (std::fabs(framesPerSecond - whole) < kWholeRateTolerance) {
        return {static_cast<int64_t>(whole), 1};
    }
    const double unslowed = std::round(framesPerSecond / kNtscSlowdown);
    if (std::fabs(framesPerSecond - unslowed * kNtscSlowdown) < kSlowedRateTolerance) {
        return {static_cast<int64_t>(unslowed) * 1000, 1001};
    }
    return {std::llround(framesPerSecond * kOtherRateScale), kOtherRateScale};
}

int64_t FrameStartUnits(uint32_t frame, ExactFrameRate rate, int64_t unitsPerSecond)
{
    if (rate.frames <= 0) {
        return 0;
    }
    // At most 2^32 frames x 1001 x 1000 units: far inside 64 bits.
    return static_cast<int64_t>(frame) * rate.seconds * unitsPerSecond / rate.frames;
}

CueTimes PlayerCueTimes(uint32_t first, uint32_t end, ExactFrameRate rate)
{
    return {FrameStartUnits(first, rate, kMillisecondsPerSecond),
            FrameStartUnits(end, rate, kMillisecondsPerSecond)};
}

CueTimes SpumuxCueTimes(uint32_t first, uint32_t end, ExactFrameRate rate)
{
    const int64_t start = FrameStartUnits(first, rate, kHundredthsPerSecond);
    return {start, std::max(start, FrameStartUnits(end, rate, kHundredthsPerSecond) - 1)};
}
