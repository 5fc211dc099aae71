// SPDX-License-Identifier: GPL-3.0-or-later
// A clip's bytes through the reader: open it, then for every frame (up to a
// bound) its position, its head, its recording time and the whole frame.
//
// The input is the file as it stands. It is read twice: once exactly, which
// reaches every check against the end of the file, and once followed by
// zero bytes, so that frames an index places past the input can be read
// without the inputs growing to the 144000 bytes of a real frame.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/memory_file.h"
#include "platform/error_box.h"
#include "reader/dv_avi_file.h"

namespace {

// Frames whose heads are read, and of those the ones also read whole: enough
// to pass every index entry kind and the buffered-frame paths, while an
// input that claims four billion frames still runs in milliseconds.
constexpr uint32_t kHeadsRead = 48;
constexpr uint32_t kWholeFramesRead = 6;
constexpr uint64_t kPadding = 2 * 144000 + 12000;
// Small, so that crafted index chunks of a few frames are crossed.
constexpr uint32_t kScanWindow = 8;

void CheckClosed(const DvAviFile& clip)
{
    FuzzCheck(!clip.IsOpen(), "a failed open leaves the reader closed");
    FuzzCheck(clip.FrameCount() == 0 && clip.DvType() == 0 && clip.IsPal() == -1,
              "a closed reader has no frames, no type, no field system");
    FuzzCheck(clip.FrameWidth() == 0 && clip.FrameHeight() == 0, "a closed reader has no size");
}

void CheckRecordingTime(const SYSTEMTIME& when)
{
    FuzzCheck(when.wYear >= 1901 && when.wYear <= 2038, "recording year within 32-bit time");
    FuzzCheck(when.wMonth >= 1 && when.wMonth <= 12 && when.wDay >= 1 && when.wDay <= 31,
              "recording date is a calendar date");
    FuzzCheck(when.wHour < 24 && when.wMinute < 60 && when.wSecond < 61,
              "recording time is a time of day");
    FuzzCheck(when.wDayOfWeek < 7 && when.wMilliseconds == 0, "weekday and milliseconds");
}

void CheckQueries(const DvAviFile& clip)
{
    FuzzCheck(clip.DvType() == 1 || clip.DvType() == 2, "an open clip is DV type 1 or 2");
    const double rate = clip.FrameRate();
    FuzzCheck(std::isfinite(rate) && rate >= 0, "frame rate is a finite number");
    FuzzCheck(clip.FrameBytes() == 120000 || clip.FrameBytes() == 144000, "frame bytes");
    FuzzCheck(clip.FrameWidth() != 0 && clip.FrameHeight() != 0, "an open clip has a size");
    FuzzCheck(clip.Duration() >= 0, "duration is not negative");
    FuzzCheck(clip.DurationText().size() >= 12, "duration text is HH:MM:SS.mmm or longer");
}

void ReadFrame(DvAviFile& clip, uint32_t n, bool whole)
{
    std::array<uint8_t, kFrameHeadBytes> head{};
    const bool headRead = clip.ReadFrameHead(n, head);
    SYSTEMTIME when;
    if (clip.RecordingTime(n, when)) {
        FuzzCheck(headRead, "a recording time comes from a readable head");
        CheckRecordingTime(when);
    }
    FuzzCheck(clip.IsPal() >= -1 && clip.IsPal() <= 1, "field system flag");
    if (!whole) {
        return;
    }
    const auto frame = clip.ReadFrame(n);
    if (frame) {
        FuzzCheck(frame->size() == clip.FrameBytes(), "a whole frame has FrameBytes bytes");
        std::array<uint8_t, kFrameHeadBytes> again{};
        // Now served from the frame buffer: must match the frame's first bytes.
        FuzzCheck(clip.ReadFrameHead(n, again), "the buffered frame's head is readable");
        FuzzCheck(std::equal(again.begin(), again.end(), frame->begin()),
                  "the buffered head is the frame's first DIF sequence");
    }
}

void Exercise(const std::string& path)
{
    DvAviFile clip;
    if (!clip.Open(path)) {
        CheckClosed(clip);
        return;
    }
    CheckQueries(clip);
    const uint32_t count = clip.FrameCount();
    for (uint32_t n = 0; n < count && n < kHeadsRead; ++n) {
        clip.FramePosition(n);
        ReadFrame(clip, n, n < kWholeFramesRead);
    }
    if (count > kHeadsRead) {
        ReadFrame(clip, count - 1, true);
    }
    ReadFrame(clip, count, true);  // one past the end: refused, no crash
    clip.Close();
    CheckClosed(clip);
}

// A scan reads the frames in order with a window of read-ahead, which may
// read the next index chunk before the frames need it: it must answer as a
// reader without one does, frame for frame.
void ScanAgreesWithoutReadAhead(const std::string& path)
{
    DvAviFile ahead;
    DvAviFile plain;
    ahead.SetReadAhead(kScanWindow);
    const bool opened = ahead.Open(path);
    FuzzCheck(opened == plain.Open(path), "read-ahead does not change the opening");
    if (!opened) {
        return;
    }
    for (uint32_t n = 0; n < ahead.FrameCount() && n < kHeadsRead; ++n) {
        SYSTEMTIME a{}, b{};
        const bool datedAhead = ahead.RecordingTime(n, a);
        FuzzCheck(datedAhead == plain.RecordingTime(n, b) &&
                      ahead.LastFrameUnreadable() == plain.LastFrameUnreadable(),
                  "read-ahead does not change which frames are dated");
        FuzzCheck(!datedAhead || std::memcmp(&a, &b, sizeof a) == 0,
                  "read-ahead does not change a recording time");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader shows every failure; a fuzzer meets thousands a second.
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
    ScanAgreesWithoutReadAhead(file.Path());
    return 0;
}
