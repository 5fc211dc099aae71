// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds of the raw_dv, matroska and frame_extents targets, from small real
// clips rewrapped by ffmpeg at seed-making time:
// - raw_dv: the first 480 bytes of real raw DV (PAL and NTSC: the header
//   block through the recording time packs; the entry's zero padding makes
//   whole frames of them) and the first bytes of real Matroska files;
// - matroska: the first 4 KiB of real DV Matroska files (with Cues, live),
//   and small whole Matroska files of other video, which the walk goes
//   through to the end;
// - frame_extents: the file size and the frame list of a real QuickTime
//   clip, as libavformat's index gives them, and the same with the file one
//   byte short.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/seed_folder.h"
#include "media/demuxer_index.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/command.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using namespace fixtures;

DvClipRecipe ShortTape(DvSystem system)
{
    DvClipRecipe recipe;
    recipe.system = system;
    recipe.scenes = {DvScene{3, ClockReading{}}};
    return recipe;
}

bool StoreHead(SeedFolder& seeds, const std::string& name, const std::string& path, size_t bytes)
{
    if (path.empty()) {
        return false;
    }
    std::vector<uint8_t> whole = ReadWholeFile(path);
    whole.resize(std::min(whole.size(), bytes));
    return !whole.empty() && seeds.Store(name, whole);
}

bool StoreOtherVideo(SeedFolder& seeds, const std::string& name, std::vector<std::string> options)
{
    TempDir dir;
    Command command;
    command.argv = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc=size=16x16:rate=25", "-t", "0.2", "-c:v", "ffv1", "-f", "matroska"};
    command.argv.insert(command.argv.end(), options.begin(), options.end());
    command.argv.push_back(dir.file("other.mkv"));
    return RunCommand(command).succeeded() &&
           seeds.Store(name, ReadWholeFile(dir.file("other.mkv")));
}

void PutLe(std::vector<uint8_t>& bytes, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

bool StoreQuickTimeExtents(SeedFolder& seeds)
{
    const std::string& path = CachedClipIn(ShortTape(DvSystem::Pal), DvContainer::QuickTime);
    const DemuxedFrames found = ReadDemuxerIndex(path, true);
    if (found.outcome != DemuxedFrames::Outcome::Frames || found.frames.empty()) {
        return false;
    }
    const uint64_t fileSize = ReadWholeFile(path).size();
    bool stored = true;
    for (const uint64_t size : {fileSize, fileSize - 1}) {
        std::vector<uint8_t> seed;
        PutLe(seed, size, 8);
        for (const FrameExtent& frame : found.frames) {
            PutLe(seed, frame.position, 8);
            PutLe(seed, frame.size, 4);
        }
        stored = seeds.Store(size == fileSize ? "quicktime-pal-3-frames"
                                              : "quicktime-pal-3-frames-file-one-byte-short",
                             seed) &&
                 stored;
    }
    return stored;
}

}  // namespace

bool MakeRawDvSeeds(SeedFolder& seeds)
{
    const DvClipRecipe pal = ShortTape(DvSystem::Pal);
    const DvClipRecipe ntsc = ShortTape(DvSystem::Ntsc);
    return StoreHead(seeds, "raw-pal-head", CachedClipIn(pal, DvContainer::RawDv), 480) &&
           StoreHead(seeds, "raw-ntsc-head", CachedClipIn(ntsc, DvContainer::RawDv), 480) &&
           StoreHead(seeds, "matroska-pal-head", CachedClipIn(pal, DvContainer::Matroska), 4096) &&
           seeds.ok();
}

bool MakeMatroskaSeeds(SeedFolder& seeds)
{
    const DvClipRecipe pal = ShortTape(DvSystem::Pal);
    return StoreHead(seeds, "dv-with-cues-head", CachedClipIn(pal, DvContainer::Matroska), 4096) &&
           StoreHead(seeds, "dv-live-head", CachedClipIn(pal, DvContainer::MatroskaLive), 4096) &&
           StoreOtherVideo(seeds, "ffv1-with-cues", {}) &&
           StoreOtherVideo(seeds, "ffv1-live", {"-live", "1"}) && seeds.ok();
}

bool MakeFrameExtentSeeds(SeedFolder& seeds)
{
    return StoreQuickTimeExtents(seeds) && seeds.ok();
}
