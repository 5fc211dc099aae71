// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds of the clip target.
// - The first bytes of real clips that ffmpeg and dvgrab write: everything up
//   to the "movi" list and the head of the first frame. Their indexes lie
//   beyond the cut, so they reach the header parse and the index errors.
// - Small clips laid out by hand in the layouts those tools write (type 1 and
//   2, "idx1" and OpenDML, PAL and NTSC, audio streams and chunks), whose
//   frame chunks hold only the first 480 bytes of a frame (up to and with the
//   recording time packs). The entry reads every input a second time with
//   zero bytes appended, so their frames are read whole then.

#include <algorithm>
#include <optional>
#include <string>

#include "fuzz/seed_folder.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/avi_payloads.h"
#include "tests/fixtures/dv_clip.h"

namespace {

using namespace fixtures;

constexpr size_t kFrameHeadBytes = 12000;
constexpr size_t kKeptFrameBytes = 480;  // through the recording time pack at 463

uint32_t Le32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

bool TagAt(const std::vector<uint8_t>& bytes, size_t at, std::string_view tag)
{
    return bytes.size() - at >= 4 && std::equal(tag.begin(), tag.end(), bytes.begin() + long(at));
}

// The offset of the first top-level "LIST" "movi".
std::optional<size_t> MoviList(const std::vector<uint8_t>& bytes)
{
    size_t at = 12;
    while (bytes.size() >= 12 && at <= bytes.size() - 12) {
        if (TagAt(bytes, at, "LIST") && TagAt(bytes, at + 8, "movi")) {
            return at;
        }
        const uint64_t next = uint64_t(at) + 8 + Le32At(bytes, at + 4);
        at = size_t(next + (next & 1));  // tools pad odd chunks
    }
    return std::nullopt;
}

bool StoreRealClipHead(SeedFolder& seeds, const DvClipRecipe& recipe)
{
    const std::string& path = CachedDvClip(recipe);
    if (path.empty()) {
        return false;
    }
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    const auto movi = MoviList(bytes);
    if (!movi) {
        return false;
    }
    const size_t cut = std::min(bytes.size(), *movi + 12 + 8 + kFrameHeadBytes);
    std::string name = "real-" + recipe.Describe();
    std::replace(name.begin(), name.end(), '@', '-');
    return seeds.Store(name,
                       std::span<const uint8_t>(bytes.data(), cut));
}

struct Compact {
    const char* name;
    int dvType = 2;
    bool openDml = false;
    DvSystem system = DvSystem::Pal;
    uint32_t frames = 3;
    bool audioStreamFirst = false;
    bool audioChunks = false;
};

const char* FrameTag(const Compact& c)
{
    return c.dvType == 1 ? "00__" : "00dc";
}

void AddStreams(AviBuilder& b, const Compact& c, size_t& indx)
{
    const bool pal = c.system == DvSystem::Pal;
    if (c.audioStreamFirst) {
        b.BeginList("LIST", "strl");
        b.Chunk("strh", StreamHeader({"auds", std::string_view("\0\0\0\0", 4), 1, 48000, 0}));
        b.Chunk("strf", PcmWaveFormat());
        b.EndList();
    }
    b.BeginList("LIST", "strl");
    b.Chunk("strh", StreamHeader({c.dvType == 1 ? "iavs" : "vids", "dvsd", pal ? 1u : 1001u,
                                  pal ? 25u : 30000u, c.frames}));
    if (c.dvType == 1) {
        b.Chunk("strf", std::vector<uint8_t>(32));
    } else {
        b.Chunk("strf", BitmapInfoHeader("dvsd", 720, pal ? 576 : 480));
    }
    if (c.openDml) {
        indx = b.Offset();
        b.Chunk("indx", SuperIndex(FrameTag(c), {{0, 0, c.frames}}, 2));
    }
    b.EndList();
}

std::vector<uint8_t> CompactClip(const Compact& c)
{
    const bool pal = c.system == DvSystem::Pal;
    AviBuilder b;
    b.BeginList("RIFF", "AVI ").BeginList("LIST", "hdrl");
    b.Chunk("avih", MainHeader({pal ? 40000u : 33367u, c.frames,
                                c.audioStreamFirst ? 2u : 1u, 720, pal ? 576u : 480u}));
    size_t indx = 0;
    AddStreams(b, c, indx);
    if (c.openDml) {
        b.BeginList("LIST", "odml").Tag("dmlh").Le32(248).Le32(c.frames).Zeros(244).EndList();
    }
    b.EndList();
    const size_t movi = b.Offset();
    b.BeginList("LIST", "movi");
    const size_t ix00 = b.Offset();
    if (c.openDml) {
        b.Chunk("ix00", StandardIndex(FrameTag(c), movi, std::vector<StandardIndexEntry>(c.frames)));
    }
    std::vector<size_t> frames;
    for (uint32_t i = 0; i < c.frames; ++i) {
        std::vector<uint8_t> frame = DvFrame(c.system, AfterSeconds(ClockReading{}, i));
        frame.resize(kKeptFrameBytes);
        frames.push_back(b.Offset());
        b.Chunk(FrameTag(c), frame);
        if (c.audioChunks) {
            b.Chunk("01wb", std::vector<uint8_t>(16));
        }
    }
    b.EndList();
    if (c.openDml) {
        for (uint32_t i = 0; i < c.frames; ++i) {
            const size_t entry = ix00 + 8 + kStandardIndexFirstEntry + 8 * i;
            b.PatchLe32(entry, uint32_t(frames[i] + 8 - movi));
            b.PatchLe32(entry + 4, DvFrameBytes(c.system));
        }
        b.PatchLe64(indx + 8 + kSuperIndexFirstEntry, ix00);
        b.PatchLe32(indx + 8 + kSuperIndexFirstEntry + 8,
                    uint32_t(8 + kStandardIndexFirstEntry + 8 * c.frames));
    } else {
        AviBuilder entries;
        for (size_t frame : frames) {
            const auto offset = uint32_t(frame - (movi + 8));
            entries.Bytes(Idx1Entry(FrameTag(c), 0x10, offset, DvFrameBytes(c.system)));
            if (c.audioChunks) {
                entries.Bytes(Idx1Entry("01wb", 0, offset + 8 + kKeptFrameBytes, 16));
            }
        }
        b.Chunk("idx1", entries.Data());
    }
    b.EndList();
    return b.Take();
}

const Compact kCompacts[] = {
    {"compact-type2-idx1"},
    {"compact-type1-idx1", 1},
    {"compact-type2-opendml", 2, true},
    {"compact-type1-opendml", 1, true},
    {"compact-ntsc-idx1", 2, false, DvSystem::Ntsc},
    {"compact-audio-first", 2, false, DvSystem::Pal, 3, true, true},
    {"compact-no-frames", 2, false, DvSystem::Pal, 0},
    {"compact-one-frame-opendml", 1, true, DvSystem::Pal, 1},
};

}  // namespace

bool MakeClipSeeds(SeedFolder& seeds)
{
    bool made = true;
    for (const AviProducer producer : {AviProducer::FfmpegType2, AviProducer::DvgrabType1,
                                       AviProducer::DvgrabType2, AviProducer::DvgrabType2OpenDml}) {
        DvClipRecipe recipe;
        recipe.producer = producer;
        recipe.scenes = {DvScene{3, ClockReading{}}};
        made = StoreRealClipHead(seeds, recipe) && made;
    }
    DvClipRecipe ntsc;
    ntsc.system = DvSystem::Ntsc;
    ntsc.scenes = {DvScene{3, ClockReading{}}};
    made = StoreRealClipHead(seeds, ntsc) && made;
    for (const Compact& compact : kCompacts) {
        seeds.Store(compact.name, CompactClip(compact));
    }
    return made && seeds.ok();
}
