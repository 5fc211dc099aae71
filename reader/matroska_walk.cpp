// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/matroska_walk.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

using Outcome = MatroskaFrames::Outcome;

// Element ids of the Matroska and EBML formats.
constexpr uint32_t kEbmlHeader = 0x1A45DFA3;
constexpr uint32_t kDocType = 0x4282;
constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kTracks = 0x1654AE6B;
constexpr uint32_t kTrackEntry = 0xAE;
constexpr uint32_t kTrackNumber = 0xD7;
constexpr uint32_t kTrackType = 0x83;
constexpr uint32_t kCodecId = 0x86;
constexpr uint32_t kCodecPrivate = 0x63A2;
constexpr uint32_t kCluster = 0x1F43B675;
constexpr uint32_t kSimpleBlock = 0xA3;
constexpr uint32_t kBlockGroup = 0xA0;
constexpr uint32_t kBlock = 0xA1;
constexpr uint32_t kCues = 0x1C53BB6B;
constexpr uint32_t kCuePoint = 0xBB;
constexpr uint32_t kCueTrackPositions = 0xB7;
constexpr uint32_t kCueClusterPosition = 0xF1;
// The children a Cluster may have; an unknown-size Cluster ends at any other id.
constexpr uint32_t kClusterChildren[] = {0xE7, 0x5854, 0xA7, 0xAB, kSimpleBlock, kBlockGroup,
                                         0xAF, 0xEC, 0xBF};

constexpr uint64_t kVideoTrack = 1;
// A track's codec private data is a BITMAPINFOHEADER under "V_MS/VFW/FOURCC";
// its compression code sits at byte 16. FFmpeg writes DV so, as "dvsd".
constexpr std::string_view kVfwCodec = "V_MS/VFW/FOURCC";
constexpr size_t kBiCompression = 16;
// Lower case, because IsDvTrack lowers the track's code before comparing; all four characters
// count, so "dvc " keeps its space.
constexpr std::string_view kDvFourccs[] = {"dvsd", "dvhd", "dvsl", "dv25", "dv50", "dvh1",
                                           "dvc ", "dvcp", "dvpp", "cdvc"};
// What the common video codec ids hold, in the words FFmpeg uses for them.
constexpr std::pair<std::string_view, std::string_view> kVideoCodecNames[] = {
    {"V_MPEG4/ISO/AVC", "h264"}, {"V_MPEGH/ISO/HEVC", "hevc"}, {"V_VP8", "vp8"},
    {"V_VP9", "vp9"},            {"V_AV1", "av1"},             {"V_MPEG2", "mpeg2video"},
    {"V_MPEG1", "mpeg1video"},   {"V_MPEG4/ISO/ASP", "mpeg4"}, {"V_FFV1", "ffv1"},
    {"V_THEORA", "theora"},      {"V_MJPEG", "mjpeg"},         {"V_PRORES", "prores"},
};
constexpr size_t kLongestText = 64;

// A field the file leaves out keeps its default, so a track without a type does not pass for
// video.
struct Track {
    uint64_t number = 0;
    uint64_t type = 0;
    std::string codecId;
    std::string codecPrivate;  // its first bytes
};

// One block as found in a cluster, whatever its track; the choice by track waits until the whole
// Segment has been walked.
struct Block {
    FrameExtent extent;
    uint64_t track = 0;
    bool laced = false;
};

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The private data must reach through byte 19 before the code is cut out of it: substr throws when
// its start lies past the end. A code of "DVSD" is lowered and matches "dvsd".
bool IsDvTrack(const Track& track)
{
    if (track.type != kVideoTrack || track.codecId != kVfwCodec ||
        track.codecPrivate.size() < kBiCompression + 4) {
        return false;
    }
    const std::string fourcc = Lower(track.codecPrivate.substr(kBiCompression, 4));
    return std::find(std::begin(kDvFourccs), std::end(kDvFourccs), fourcc) != std::end(kDvFourccs);
}

// The word for the error box: a known codec id gives its short name, a VFW track its
// four-character code as written in the file, and anything else the codec id itself.
std::string WhatTrackHolds(const Track& track)
{
    for (const auto& [id, name] : kVideoCodecNames) {
        if (track.codecId == id) {
            return std::string(name);
        }
    }
    if (track.codecId == kVfwCodec && track.codecPrivate.size() >= kBiCompression + 4) {
        return track.codecPrivate.substr(kBiCompression, 4);
    }
    return track.codecId;
}

// One pass over a file's elements: the header is checked, the Segment is found, and its children
// are visited in file order, gathering tracks and blocks and checking cues. Outcome::Frames
// doubles as "no fault so far" on the way; the first other outcome ends the walk. Payloads are
// stepped over by their sizes.
class MatroskaWalk {
public:
    MatroskaWalk(const PositionedRead& read, uint64_t fileSize) : m_cursor(read, fileSize) {}

    MatroskaFrames run()
    {
        m_result.outcome = walkSegment();
        if (m_result.outcome == Outcome::Frames) {
            pickDvFrames();
        }
        // Asked again because pickDvFrames can change the outcome after it has added some frames;
        // a failed walk hands out none of them.
        if (m_result.outcome != Outcome::Frames) {
            m_result.frames.clear();
        }
        // The result is moved out, so an object serves for one run.
        return std::move(m_result);
    }

private:
    // An element's end, bounded by its parent's end; none when it does not fit.
    std::optional<uint64_t> endOf(const EbmlElement& element, uint64_t parentEnd, Outcome& fault)
    {
        // An element of unknown size cannot be stepped over. Segment and Cluster, which may have
        // one, are handled by their callers before they come here.
        if (!element.size) {
            fault = Outcome::Damaged;
            return std::nullopt;
        }
        // The min keeps the subtraction from wrapping when the data would start beyond the
        // parent's end.
        const uint64_t room = parentEnd - std::min(parentEnd, element.dataStart);
        if (element.dataStart > parentEnd || *element.size > room) {
            // Tells a wrong size from a short file. With a parent ending at 1000 in a file of 5000
            // bytes, data at 900 of size 200 still fits the file, so it is Damaged; size 6000 does
            // not, so it is PastEnd.
            fault = element.dataStart <= m_cursor.fileSize() &&
                            *element.size <= m_cursor.fileSize() - element.dataStart
                        ? Outcome::Damaged
                        : Outcome::PastEnd;
            return std::nullopt;
        }
        return element.dataStart + *element.size;
    }

    // Checks that the file begins with an EBML header whose DocType is matroska or webm, and notes
    // where that header ends for walkSegment. The reason for a failure is dropped, as the caller
    // answers NotMatroska for each.
    bool readsMatroskaHeader()
    {
        const auto header = m_cursor.elementAt(0, m_cursor.fileSize());
        Outcome fault{};
        const auto end = header && header->id == kEbmlHeader
                             ? endOf(*header, m_cursor.fileSize(), fault)
                             : std::nullopt;
        if (!end) {
            return false;
        }
        m_afterHeader = *end;
        for (auto at = header->dataStart; auto child = m_cursor.elementAt(at, *end);) {
            Outcome ignored{};
            const auto childEnd = endOf(*child, *end, ignored);
            if (!childEnd) {
                return false;
            }
            // The first DocType decides; the children after it are not looked at.
            if (child->id == kDocType) {
                const auto type = m_cursor.textOf(*child, kLongestText);
                return type && (*type == "matroska" || *type == "webm");
            }
            at = *childEnd;
        }
        return false;
    }

    // Finds the Segment behind the header and settles where it ends, then leaves its children to
    // walkSegmentChildren.
    Outcome walkSegment()
    {
        if (!readsMatroskaHeader()) {
            return Outcome::NotMatroska;
        }
        const uint64_t fileEnd = m_cursor.fileSize();
        auto segment = m_cursor.elementAt(m_afterHeader, fileEnd);
        // Void elements may stand between the header and the Segment.
        while (segment && segment->id != kSegment) {
            Outcome fault{};
            const auto end = endOf(*segment, fileEnd, fault);
            if (!end) {
                return fault;
            }
            segment = m_cursor.elementAt(*end, fileEnd);
        }
        // The file ended, or no element could be read, before a Segment came.
        if (!segment) {
            return Outcome::Damaged;
        }
        // Cue positions count from the start of the Segment's data, not from the start of the
        // file.
        m_segmentStart = segment->dataStart;
        uint64_t segmentEnd = fileEnd;
        // A Segment of unknown size runs to the end of the file.
        if (segment->size) {
            Outcome fault{};
            const auto end = endOf(*segment, fileEnd, fault);
            if (!end) {
                return fault;
            }
            segmentEnd = *end;
        }
        return walkSegmentChildren(segment->dataStart, segmentEnd);
    }

    // Goes from child to child, each starting where the one before it ended. Tracks, clusters and
    // cues may come in any order, because blocks are matched to a track only after this walk.
    Outcome walkSegmentChildren(uint64_t at, uint64_t segmentEnd)
    {
        while (at < segmentEnd) {
            const auto child = m_cursor.elementAt(at, segmentEnd);
            if (!child) {
                return Outcome::Damaged;
            }
            Outcome fault = Outcome::Frames;
            std::optional<uint64_t> next;
            // Clusters are kept apart from the other children because endOf would refuse one of
            // unknown size.
            if (child->id == kCluster) {
                next = walkCluster(*child, segmentEnd, fault);
            } else if (const auto end = endOf(*child, segmentEnd, fault)) {
                next = end;
                if (child->id == kTracks) {
                    fault = readTracks(child->dataStart, *end);
                } else if (child->id == kCues) {
                    m_result.hasCues = true;
                    fault = checkCues(child->dataStart, *end, segmentEnd);
                }
            }
            // Both are needed: next is already set when readTracks or checkCues finds a fault.
            if (!next || fault != Outcome::Frames) {
                return fault;
            }
            at = *next;
        }
        return Outcome::Frames;
    }

    // Where the cluster ends; an unknown size ends at the first element that
    // is no cluster child, or at the Segment's end.
    std::optional<uint64_t> walkCluster(const EbmlElement& cluster, uint64_t segmentEnd,
                                        Outcome& fault)
    {
        const bool sized = cluster.size.has_value();
        // For an unknown size this is only the outer limit; the loop may stop sooner.
        uint64_t end = segmentEnd;
        if (sized) {
            const auto known = endOf(cluster, segmentEnd, fault);
            if (!known) {
                return std::nullopt;
            }
            end = *known;
        }
        uint64_t at = cluster.dataStart;
        while (at < end) {
            const auto child = m_cursor.elementAt(at, end);
            if (!child) {
                fault = Outcome::Damaged;
                return std::nullopt;
            }
            // The next Cluster's id, for one, is not in the list. The position returned is the
            // start of that element, so walkSegmentChildren reads it again as a child of the
            // Segment.
            if (!sized && std::find(std::begin(kClusterChildren), std::end(kClusterChildren),
                                    child->id) == std::end(kClusterChildren)) {
                return at;
            }
            const auto childEnd = endOf(*child, end, fault);
            if (!childEnd || !readBlocks(*child, *childEnd, fault)) {
                return std::nullopt;
            }
            at = *childEnd;
        }
        return end;
    }

    // Takes the block from a SimpleBlock, or the Blocks inside a BlockGroup. Other cluster
    // children, such as timecodes, are no fault and add nothing.
    bool readBlocks(const EbmlElement& element, uint64_t end, Outcome& fault)
    {
        if (element.id == kSimpleBlock) {
            return readBlock(element, end, fault);
        }
        if (element.id != kBlockGroup) {
            return true;
        }
        for (uint64_t at = element.dataStart; at < end;) {
            const auto child = m_cursor.elementAt(at, end);
            const auto childEnd = child ? endOf(*child, end, fault) : std::nullopt;
            if (!childEnd) {
                // When there was a child, endOf has set the fault; when none could be read, it has
                // not run.
                fault = child ? fault : Outcome::Damaged;
                return false;
            }
            if (child->id == kBlock && !readBlock(*child, *childEnd, fault)) {
                return false;
            }
            at = *childEnd;
        }
        return true;
    }

    // A block: the track number (a variable-length integer), a 16-bit
    // timecode, a flags byte whose bits 1 and 2 give the lacing, then the
    // frame. DV frames are never laced.
    bool readBlock(const EbmlElement& block, uint64_t end, Outcome& fault)
    {
        const auto track = m_cursor.vintAt(block.dataStart, end);
        constexpr uint32_t kTimecodeAndFlags = 3;
        // Two timecode bytes and one flags byte must follow the track number. A block with nothing
        // after them passes with a frame of 0 bytes, which CheckFrameExtents refuses if it is on
        // the DV track.
        if (!track || end - block.dataStart - track->second < kTimecodeAndFlags) {
            fault = Outcome::Damaged;
            return false;
        }
        // With data at 1000 and a one-byte track number, the timecode is at 1001 and 1002, the
        // flags at 1003, and the frame starts at 1004.
        const uint64_t flagsAt = block.dataStart + track->second + 2;
        // dataOf reads an element's data, so a made-up element stands for the single flags byte.
        const auto flags = m_cursor.dataOf(EbmlElement{0, flagsAt, 1, flagsAt}, 1);
        if (!flags || flags->size() != 1) {
            fault = Outcome::Damaged;
            return false;
        }
        const uint64_t frameStart = flagsAt + 1;
        const uint64_t frameBytes = end - frameStart;
        // Lacing is only noted here, as other tracks, such as audio, may use it; pickDvFrames
        // refuses it on the DV track.
        const bool laced = (static_cast<uint8_t>((*flags)[0]) & 0x06) != 0;
        // The size is capped rather than cast, since 4294967296 + 120000 bytes would wrap to a
        // plausible 120000. The cap is far above kLargestDvFrameBytes, so CheckFrameExtents still
        // refuses such a frame.
        m_blocks.push_back(Block{
            FrameExtent{frameStart, static_cast<uint32_t>(std::min<uint64_t>(frameBytes, UINT32_MAX))},
            track->first, laced});
        return true;
    }

    Outcome readTracks(uint64_t at, uint64_t end)
    {
        while (at < end) {
            const auto entry = m_cursor.elementAt(at, end);
            // Damaged stands when no entry can be read; endOf replaces it when an entry does not
            // fit.
            Outcome fault = Outcome::Damaged;
            const auto entryEnd = entry ? endOf(*entry, end, fault) : std::nullopt;
            if (!entryEnd) {
                return fault;
            }
            if (entry->id == kTrackEntry) {
                fault = readTrack(entry->dataStart, *entryEnd);
                if (fault != Outcome::Frames) {
                    return fault;
                }
            }
            at = *entryEnd;
        }
        return Outcome::Frames;
    }

    // Gathers the fields of one track in whatever order they come; a repeated field overwrites the
    // earlier one. A number or type that cannot be read counts as 0 and does not end the walk.
    Outcome readTrack(uint64_t at, uint64_t end)
    {
        Track track;
        while (at < end) {
            const auto field = m_cursor.elementAt(at, end);
            Outcome fault = Outcome::Damaged;
            const auto fieldEnd = field ? endOf(*field, end, fault) : std::nullopt;
            if (!fieldEnd) {
                return fault;
            }
            if (field->id == kTrackNumber) {
                track.number = m_cursor.unsignedOf(*field).value_or(0);
            } else if (field->id == kTrackType) {
                track.type = m_cursor.unsignedOf(*field).value_or(0);
            } else if (field->id == kCodecId) {
                track.codecId = m_cursor.textOf(*field, kLongestText).value_or("");
            } else if (field->id == kCodecPrivate) {
                // Asks for just the 20 bytes that reach through the compression code.
                track.codecPrivate = m_cursor.dataOf(*field, kBiCompression + 4).value_or("");
            }
            at = *fieldEnd;
        }
        // Tracks that are not DV are kept too, so that the error box can say what the video is.
        m_tracks.push_back(std::move(track));
        return Outcome::Frames;
    }

    // Every cue's cluster position must lie inside the Segment: a cue past
    // the end means the file was cut short after its cues were written.
    Outcome checkCues(uint64_t at, uint64_t end, uint64_t segmentEnd)
    {
        constexpr uint32_t kPath[] = {kCuePoint, kCueTrackPositions, kCueClusterPosition};
        return checkCueLevel(at, end, segmentEnd, kPath, 0);
    }

    // Calls itself once per step of the path: cue points at level 0, their track positions at
    // level 1, cluster positions at level 2. Elements with other ids are stepped over, and the
    // first fault ends the check.
    Outcome checkCueLevel(uint64_t at, uint64_t end, uint64_t segmentEnd,
                          const uint32_t (&path)[3], size_t level)
    {
        while (at < end) {
            const auto child = m_cursor.elementAt(at, end);
            Outcome fault = Outcome::Damaged;
            const auto childEnd = child ? endOf(*child, end, fault) : std::nullopt;
            if (!childEnd) {
                return fault;
            }
            if (child->id == path[level]) {
                const Outcome found = level + 1 < std::size(path)
                                          ? checkCueLevel(child->dataStart, *childEnd, segmentEnd,
                                                          path, level + 1)
                                          : checkCuePosition(*child, segmentEnd);
                if (found != Outcome::Frames) {
                    return found;
                }
            }
            at = *childEnd;
        }
        return Outcome::Frames;
    }

    Outcome checkCuePosition(const EbmlElement& position, uint64_t segmentEnd)
    {
        const auto offset = m_cursor.unsignedOf(position);
        if (!offset) {
            return Outcome::Damaged;
        }
        // With Segment data from 50 to 1050, offset 999 is the last that passes and 1000 is
        // PastEnd.
        return *offset < segmentEnd - m_segmentStart ? Outcome::Frames : Outcome::PastEnd;
    }

    // Runs after the walk, when all tracks and blocks are known. The first DV track in the file is
    // taken, and its blocks become the frames in file order; a DV track without blocks gives an
    // empty list and no fault.
    void pickDvFrames()
    {
        const auto dv = std::find_if(m_tracks.begin(), m_tracks.end(), IsDvTrack);
        if (dv == m_tracks.end()) {
            const auto video = std::find_if(m_tracks.begin(), m_tracks.end(), [](const Track& t) {
                return t.type == kVideoTrack;
            });
            m_result.outcome = Outcome::NoDvVideo;
            // Completes the message that readIndex starts with the file's name; the first video
            // track is the one described.
            m_result.holds = video == m_tracks.end() ? "it holds no video"
                                                     : "its video is " + WhatTrackHolds(*video);
            return;
        }
        for (const Block& block : m_blocks) {
            if (block.track != dv->number) {
                continue;
            }
            if (block.laced) {
                // Frames added before this block are cleared by run.
                m_result.outcome = Outcome::Damaged;
                return;
            }
            m_result.frames.push_back(block.extent);
        }
    }

    EbmlCursor m_cursor;
    MatroskaFrames m_result;
    uint64_t m_afterHeader = 0;
    // Set before the children are walked, as checkCuePosition measures from it.
    uint64_t m_segmentStart = 0;
    std::vector<Track> m_tracks;
    // Holds the blocks of all tracks until pickDvFrames, so it grows with audio blocks as well as
    // frames.
    std::vector<Block> m_blocks;
};

}  // namespace

// Each call makes a walk of its own, so nothing carries over from one file to the next.
MatroskaFrames WalkMatroska(const PositionedRead& read, uint64_t fileSize)
{
    return MatroskaWalk(read, fileSize).run();
}
