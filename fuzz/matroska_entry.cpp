// SPDX-License-Identifier: GPL-3.0-or-later
// The Matroska walk over the input's bytes, read through positioned reads of
// memory: whatever the element sizes say, every frame it lists lies inside
// the input, and it never reads outside it.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "fuzz/fuzz_input.h"
#include "reader/matroska_walk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> file(data, size);
    const PositionedRead read = [file](uint64_t position, std::span<uint8_t> into) {
        FuzzCheck(position <= file.size() && into.size() <= file.size() - position,
                  "the walk reads only inside the file");
        std::memcpy(into.data(), file.data() + position, into.size());
        return true;
    };
    const MatroskaFrames found = WalkMatroska(read, size);
    FuzzCheck(found.outcome == MatroskaFrames::Outcome::Frames || found.frames.empty(),
              "only a walk that found frames lists them");
    for (const FrameExtent& frame : found.frames) {
        FuzzCheck(frame.position <= size && frame.size <= size - frame.position,
                  "every frame lies inside the file");
    }
    FuzzCheck(found.outcome != MatroskaFrames::Outcome::NoDvVideo || !found.holds.empty(),
              "a file without DV video says what it holds");
    return 0;
}
