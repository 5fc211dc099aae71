// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes through the frame source as a clip of any kind found by its
// first bytes (without the QuickTime demuxer): the raw DV reader above all,
// and the Matroska and AVI readers behind the same sniff. Open it, then read
// the heads, recording times and whole frames of the first frames and the
// last. As for the clip target, the input is read as it is and once more
// followed by zero bytes, so a raw stream of one frame head reaches its
// whole frames.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/memory_file.h"
#include "platform/error_box.h"
#include "reader/dv_clip.h"

namespace {

constexpr uint32_t kFramesRead = 8;
constexpr uint64_t kPadding = 2 * 144000 + 12000;

void ReadFrame(DvClip& clip, uint32_t n)
{
    std::array<uint8_t, kFrameHeadBytes> head{};
    const bool headRead = clip.ReadFrameHead(n, head);
    SYSTEMTIME when;
    if (clip.RecordingTime(n, when)) {
        FuzzCheck(headRead, "a recording time comes from a readable head");
        FuzzCheck(when.wMonth >= 1 && when.wMonth <= 12, "recording month");
    }
    const auto extent = clip.FrameAt(n);
    const auto frame = clip.ReadFrame(n);
    FuzzCheck(!frame || (extent && frame->size() == extent->size),
              "a whole frame has the size its container gives");
    if (frame) {
        FuzzCheck(frame->size() >= kFrameHeadBytes, "a whole frame holds its head");
        std::array<uint8_t, kFrameHeadBytes> again{};
        FuzzCheck(clip.ReadFrameHead(n, again) &&
                      std::equal(again.begin(), again.end(), frame->begin()),
                  "the buffered head is the frame's first DIF sequence");
    }
}

void Exercise(const std::string& path)
{
    DvClip clip;
    if (!clip.Open(path)) {
        FuzzCheck(!clip.IsOpen() && clip.FrameCount() == 0 && clip.Kind() == ContainerKind::None,
                  "a failed open leaves the clip closed");
        return;
    }
    FuzzCheck(std::isfinite(clip.FrameRate()) && clip.FrameRate() >= 0, "frame rate");
    if (clip.Kind() == ContainerKind::RawDv) {
        FuzzCheck(clip.FrameBytes() == 120000 || clip.FrameBytes() == 144000, "raw frame size");
        FuzzCheck(clip.IgnoredTailBytes() < clip.FrameBytes(), "the tail is less than a frame");
    }
    const uint32_t count = clip.FrameCount();
    for (uint32_t n = 0; n < count && n < kFramesRead; ++n) {
        ReadFrame(clip, n);
    }
    if (count > kFramesRead) {
        ReadFrame(clip, count - 1);
    }
    ReadFrame(clip, count);
    clip.Close();
    FuzzCheck(!clip.IsOpen() && clip.FrameCount() == 0, "a closed clip has no frames");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetErrorBoxHandler([](int, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryFile file;
    FuzzCheck(file.IsValid() && file.Assign({data, size}), "the input can be stored");
    Exercise(file.Path());
    FuzzCheck(file.Resize(uint64_t(size) + kPadding), "the input can be padded");
    Exercise(file.Path());
    return 0;
}
