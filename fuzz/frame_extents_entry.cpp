// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a container's (position, size) list against the file: the
// input is a file size (64-bit) and entries of a 64-bit position and a
// 32-bit size, all little-endian. The answer must be what the sum of
// position and size, with its carry, says.

#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "reader/frame_table.h"

namespace {

uint64_t Le64(FuzzInput& input)
{
    const uint64_t low = input.Le32();
    return low | uint64_t{input.Le32()} << 32;
}

ExtentProblem Exact(const std::vector<FrameExtent>& frames, uint64_t fileSize)
{
    for (const FrameExtent& frame : frames) {
        if (frame.size < kFrameHeadBytes || frame.size > kLargestDvFrameBytes) {
            return ExtentProblem::NotAFrame;
        }
        // The end as a sum, with its carry out of 64 bits detected.
        const uint64_t end = frame.position + frame.size;
        if (end < frame.position || end > fileSize) {
            return ExtentProblem::PastEnd;
        }
    }
    return ExtentProblem::None;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint64_t fileSize = Le64(input);
    std::vector<FrameExtent> frames;
    while (input.Left() >= 12) {
        const uint64_t position = Le64(input);
        frames.push_back(FrameExtent{position, input.Le32()});
    }
    FuzzCheck(CheckFrameExtents(frames, fileSize) == Exact(frames, fileSize),
              "the check answers what the carried sum says");
    const FrameTable table = FrameTable::Listed(frames);
    FuzzCheck(table.size() == frames.size() && !table.entry(table.size()),
              "a listed table holds its frames and no more");
    return 0;
}
