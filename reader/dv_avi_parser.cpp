// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/dv_avi_parser.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/error_box.h"
#include "reader/allocation.h"
#include "reader/byte_view.h"
#include "reader/dv_frame_format.h"
#include "reader/read_fault.h"
#include "res/string_table.h"

namespace {

constexpr uint64_t kRiffHeadBytes = 12;
constexpr uint64_t kHeaderListAt = 12;   // "LIST" size "hdrl"
constexpr uint64_t kHeaderBlockAt = 24;  // first byte behind "hdrl"
constexpr size_t kIdx1EntriesPerRead = 4096;
// The top level is read ahead this much at a time, so a run of small chunks
// costs one read per window of the file instead of one per chunk.
constexpr size_t kTopLevelReadBytes = 64 * 1024;

bool isDvCodec(ByteView view, size_t offset)
{
    return std::any_of(std::begin(avi::kDvCodecs), std::end(avi::kDvCodecs),
                       [&](std::string_view codec) { return view.TagAt(offset, codec); });
}

// Where the top-level chunk after the one at `at` begins. No pad byte is
// added for an odd size: the clips this reader was made for never have an
// odd-sized chunk at the top level, and the walk has always stepped by the
// stated size alone. Positions are 64-bit, so a 32-bit size can only move the
// walk forward.
uint64_t nextTopLevelChunk(uint64_t at, uint32_t size)
{
    return at + avi::kChunkHeaderBytes + size;
}

bool sideWithin(uint32_t side, int smallest)
{
    return std::cmp_greater_equal(side, smallest) && std::cmp_less_equal(side, dv::kMaxFrameSide);
}

// Chunk ids are four printable ASCII characters: "LIST", "JUNK", "00dc".
bool isChunkId(ByteView head)
{
    for (size_t i = 0; i < 4; ++i) {
        const uint8_t c = *head.U8(i);
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

// An idx1 ckid is two stream digits and two type letters.
bool isFrameEntry(ByteView entry, int dvType)
{
    if (entry.U8(2) == 'd') {
        return true;  // "##dc", "##db": video data
    }
    // A type 1 clip carries audio and video of a frame together in one
    // interleaved "##__" chunk.
    return dvType == 1 && entry.U8(2) == '_' && entry.U8(3) == '_';
}

class DvAviParser {
public:
    explicit DvAviParser(BinaryFile& file) : m_file(file), m_fileSize(file.Size()) {}

    std::optional<ParsedDvAvi> Run()
    {
        if (readRiffHead() && readHeaderBlock() && readMainHeader() && findVideoStream() &&
            readDvType() && readFrameSize() && readFrameCount() && readIndex()) {
            return std::move(m_parsed);
        }
        return std::nullopt;
    }

private:
    // Bytes that were read and are wrong: the message names the file.
    bool fail(int stringId) { return fail(stringId, PathOnly(m_file)); }
    // A read that failed, or a size that reaches past the end of the file:
    // the message says why as well.
    bool failRead(int stringId, ClipPart part = ClipPart::Header)
    {
        return fail(stringId, ReadFault(m_file, part));
    }
    bool failEnd(int stringId, ClipPart part) { return fail(stringId, EndFault(m_file, part)); }
    bool fail(int stringId, const FileFault& fault)
    {
        ShowFileErrorBox(stringId, fault);
        return false;
    }

    bool readAt(uint64_t position, std::span<uint8_t> destination)
    {
        return position <= uint64_t(INT64_MAX) &&
               m_file.Seek(static_cast<int64_t>(position), BinaryFile::Origin::Begin) ==
                   static_cast<int64_t>(position) &&
               m_file.Read(destination.data(), static_cast<uint32_t>(destination.size()));
    }

    ByteView block() const { return ByteView(m_block); }
    ByteView streamHeader() const { return ByteView(m_parsed.streamHeader); }

    bool readRiffHead();
    bool readHeaderBlock();
    bool readMainHeader();
    bool findVideoStream();
    bool readDvType();
    bool readFrameSize();
    bool readFrameCount();
    uint32_t headerFrameCount() const;
    bool readIndex();
    std::optional<size_t> findSuperIndex() const;
    bool takeSuperIndex(size_t indx);
    struct Chunk {
        uint64_t at;  // file position of its tag
        uint32_t size;
    };
    std::optional<Chunk> findMoviList();
    std::optional<ByteView> topLevelHead(uint64_t at);
    bool readIdx1(Chunk movi);
    bool takeIdx1Entries(uint64_t entriesAt, uint64_t entryCount, uint64_t movi);
    void takeFrameEntries(ByteView entries, uint32_t wanted, uint64_t movi);

    BinaryFile& m_file;
    const uint64_t m_fileSize;
    std::vector<uint8_t> m_block;   // the header block: the bytes behind "hdrl"
    size_t m_strh = 0;              // offset in the block of the chosen "strh" tag
    std::vector<uint8_t> m_window;  // the part of the top level read last
    uint64_t m_windowAt = 0;        // its file position
    size_t m_windowBytes = 0;       // how much of it holds file bytes
    ParsedDvAvi m_parsed;
};

bool DvAviParser::readRiffHead()
{
    std::array<uint8_t, kRiffHeadBytes> head;
    if (!readAt(0, head)) {
        return failRead(kStringAviHeader);
    }
    const ByteView view(head);
    if (!view.TagAt(0, "RIFF") || !view.TagAt(8, "AVI ")) {
        return fail(kStringNotRiffAvi);
    }
    return true;
}

// The hdrl list's size counts its "hdrl" type too, so the block read behind
// the type ends 4 bytes past the list; every search uses all of it.
bool DvAviParser::readHeaderBlock()
{
    std::array<uint8_t, avi::kListHeaderBytes> list;
    const ByteView view(list);
    if (!readAt(kHeaderListAt, list)) {
        return failRead(kStringAviHeader);
    }
    if (!view.TagAt(0, "LIST") || !view.TagAt(8, "hdrl")) {
        return fail(kStringAviHeader);
    }
    const uint32_t size = *view.Le32(4);
    if (m_fileSize < kHeaderBlockAt || size > m_fileSize - kHeaderBlockAt) {
        // the read could not succeed: allocate nothing
        return failEnd(kStringAviHeader, ClipPart::Header);
    }
    // No DV header is that large (dvgrab's, the largest seen, is 64 KiB): the
    // size is damaged, and the header is what cannot be read.
    if (size > kMaxReaderBlockBytes) {
        return fail(kStringAviHeader);
    }
    if (!TryResize(m_block, size)) {
        return fail(kStringNoMemory);
    }
    if (!readAt(kHeaderBlockAt, m_block)) {
        return failRead(kStringAviHeader);
    }
    return true;
}

bool DvAviParser::readMainHeader()
{
    const auto avih = block().FindTag("avih");
    if (!avih || !block().CopyTo(*avih + avi::kChunkHeaderBytes, m_parsed.mainHeader)) {
        return fail(kStringAviHeader);
    }
    return true;
}

// The first stream header of an interleaved ("iavs") or video ("vids")
// stream; audio and other streams before it are passed over.
bool DvAviParser::findVideoStream()
{
    for (auto at = block().FindTag("strh"); at; at = block().FindTag("strh", *at + 1)) {
        const size_t type = *at + avi::kChunkHeaderBytes;
        if (!block().TagAt(type, "iavs") && !block().TagAt(type, "vids")) {
            continue;
        }
        // The chunk's size field, then the first 64 bytes of its data.
        if (!block().CopyTo(*at + 4, m_parsed.streamHeader)) {
            break;
        }
        m_strh = *at;
        return true;
    }
    return fail(kStringStreamHeader);
}

bool DvAviParser::readDvType()
{
    if (streamHeader().TagAt(avi::kStrhType, "iavs") &&
        isDvCodec(streamHeader(), avi::kStrhHandler)) {
        m_parsed.dvType = 1;
        return true;
    }
    const uint32_t strhSize = *streamHeader().Le32(0);
    const size_t strf = m_strh + avi::kChunkHeaderBytes;  // + strhSize, if it fits
    if (strhSize > block().size() || !block().TagAt(strf + strhSize, "strf") ||
        !block().CopyTo(strf + strhSize + avi::kChunkHeaderBytes, m_parsed.formatHeader)) {
        return fail(kStringStreamHeader);
    }
    if (!isDvCodec(ByteView(m_parsed.formatHeader), avi::kStrfCompression)) {
        return fail(kStringNotDv);
    }
    m_parsed.dvType = 2;
    return true;
}

// The frame's rate and size. A rate outside what a clip can have (0, or
// beyond any camera's) would give cues that are all at the start or all in
// its first second. A stored size of 0 stands for the DV picture of the
// stream's field system; any other size outside what a subpicture can be is
// no DV clip. Both are refused here rather than at the first subpicture.
bool DvAviParser::readFrameSize()
{
    const ByteView main(m_parsed.mainHeader);
    const uint32_t width = *main.Le32(avi::kAvihWidth);
    const uint32_t height = *main.Le32(avi::kAvihHeight);
    const double rate = dv::FramesPerSecond(*streamHeader().Le32(avi::kStrhRate),
                                            *streamHeader().Le32(avi::kStrhScale));
    if (!std::isfinite(rate) || !(rate > 0.0) || rate > dv::kMaxFramesPerSecond) {
        return fail(kStringAviHeader);
    }
    const bool sixtyFields = rate > dv::kSixtyFieldRateAbove;
    const uint32_t usedWidth = width ? width : uint32_t{dv::kDefaultWidth};
    const uint32_t usedHeight =
        height ? height
               : static_cast<uint32_t>(sixtyFields ? dv::kSixtyFieldHeight : dv::kFiftyFieldHeight);
    if (!sideWithin(usedWidth, dv::kMinFrameWidth) ||
        !sideWithin(usedHeight, dv::kMinFrameHeight)) {
        return fail(kStringAviHeader);
    }
    m_parsed.frameWidth = static_cast<int>(usedWidth);
    m_parsed.frameHeight = static_cast<int>(usedHeight);
    return true;
}

// The header's count is believed only as far as the file can hold that many
// frames now: a damaged header claiming four billion frames would have the
// scan step through them all, and the header of a clip still being captured
// is not final either, so such a clip shows the frames it held when opened.
bool DvAviParser::readFrameCount()
{
    const uint64_t held = m_fileSize / dv::kSmallestFrameBytes;
    m_parsed.frameCount = static_cast<uint32_t>(std::min<uint64_t>(headerFrameCount(), held));
    return true;
}

// ffmpeg writes a JUNK chunk holding "odml" "dmlh" and a zero count into every
// AVI under 1 GB, as room for the real header should the file grow, so only
// "odml" as the type of a LIST counts, and only with a count above zero.
uint32_t DvAviParser::headerFrameCount() const
{
    for (auto at = block().FindTag("odml"); at; at = block().FindTag("odml", *at + 1)) {
        if (*at < 8 || !block().TagAt(*at - 8, "LIST") ||
            !block().TagAt(*at + avi::kOdmlToDmlh, "dmlh")) {
            continue;
        }
        if (const auto total = block().Le32(*at + avi::kOdmlToTotalFrames); total && *total) {
            return *total;
        }
        break;
    }
    const uint32_t length = *streamHeader().Le32(avi::kStrhLength);
    return length ? length : *ByteView(m_parsed.mainHeader).Le32(avi::kAvihTotalFrames);
}

bool DvAviParser::readIndex()
{
    if (const auto indx = findSuperIndex()) {
        return takeSuperIndex(*indx);
    }
    m_block = {};
    const auto movi = findMoviList();
    return movi && readIdx1(*movi);
}

// The stream's list starts 12 bytes before its "strh" ("LIST", size, "strl");
// its "indx" is searched over as many bytes from the "LIST" tag as the list's
// size field gives, cut to the header block.
std::optional<size_t> DvAviParser::findSuperIndex() const
{
    if (m_strh < avi::kListHeaderBytes) {
        return std::nullopt;  // no room for the list's header inside the block
    }
    const size_t list = m_strh - avi::kListHeaderBytes;
    const ByteView listView = block().Clamped(list, *block().Le32(list + 4));
    const auto found = listView.FindTag("indx");
    if (!found) {
        return std::nullopt;
    }
    return list + *found;
}

bool DvAviParser::takeSuperIndex(size_t indx)
{
    const auto size = block().Le32(indx + 4);
    const size_t data = indx + avi::kChunkHeaderBytes;
    if (!size || !block().Holds(data, *size)) {
        return fail(kStringIndex);
    }
    std::vector<uint8_t> payload;
    if (!TryResize(payload, *size)) {
        return fail(kStringNoMemory);
    }
    block().CopyTo(data, payload);
    m_block = {};
    m_parsed.superIndex = SuperIndex::FromPayload(std::move(payload));
    if (!m_parsed.superIndex) {
        return fail(kStringIndex);
    }
    m_parsed.indexKind = DvIndexKind::SuperIndex;
    return true;
}

// Walks the top-level chunks from offset 12 to the "movi" list. An id that is
// not four printable characters is no chunk (a file of zeros behind its
// headers, say) and ends the walk at once.
std::optional<DvAviParser::Chunk> DvAviParser::findMoviList()
{
    if (!TryResize(m_window, kTopLevelReadBytes)) {
        fail(kStringNoMemory);
        return std::nullopt;
    }
    for (uint64_t at = kRiffHeadBytes;;) {
        const auto head = topLevelHead(at);
        if (!head) {
            failRead(kStringAviHeader, ClipPart::Index);
            return std::nullopt;
        }
        if (!isChunkId(*head)) {
            fail(kStringAviHeader);
            return std::nullopt;
        }
        const uint32_t size = *head->Le32(4);
        if (at + size >= m_fileSize + 4) {  // the chunk runs off the end of the file
            failEnd(kStringIndex, ClipPart::Index);
            return std::nullopt;
        }
        if (head->TagAt(0, "LIST") && head->TagAt(8, "movi")) {
            return Chunk{at, size};
        }
        at = nextTopLevelChunk(at, size);
    }
}

// The 12 bytes at `at` (tag, size, a list's type), from the window when it
// holds them, else from a new window read at `at`; none when the file has
// fewer than 12 bytes there or the read fails.
std::optional<ByteView> DvAviParser::topLevelHead(uint64_t at)
{
    const auto held = [&] {
        return at >= m_windowAt && at - m_windowAt <= m_windowBytes &&
               m_windowBytes - (at - m_windowAt) >= avi::kListHeaderBytes;
    };
    if (!held()) {
        m_windowBytes = 0;
        if (at >= m_fileSize) {
            return std::nullopt;
        }
        const size_t count =
            static_cast<size_t>(std::min<uint64_t>(m_window.size(), m_fileSize - at));
        if (!readAt(at, std::span(m_window).first(count))) {
            return std::nullopt;
        }
        m_windowAt = at;
        m_windowBytes = count;
        if (!held()) {
            return std::nullopt;
        }
    }
    return ByteView(m_window).Clamped(static_cast<size_t>(at - m_windowAt), avi::kListHeaderBytes);
}

// "idx1" must follow the "movi" list directly.
bool DvAviParser::readIdx1(Chunk movi)
{
    const uint64_t idx1 = nextTopLevelChunk(movi.at, movi.size);
    std::array<uint8_t, avi::kChunkHeaderBytes> head;
    if (!readAt(idx1, head)) {
        return failRead(kStringIndex, ClipPart::Index);
    }
    if (!ByteView(head).TagAt(0, "idx1")) {
        return fail(kStringIndex);
    }
    const uint64_t entries = *ByteView(head).Le32(4) / avi::kIdx1EntryBytes;
    m_parsed.indexKind = DvIndexKind::FrameTable;
    return takeIdx1Entries(idx1 + avi::kChunkHeaderBytes, entries, movi.at);
}

// Takes the frame entries until as many as the main header's dwTotalFrames
// are held. Offsets count from the "movi" tag (movi + 8) and point at the
// chunk's 8-byte header, so the data lies at offset + movi + 16. The table
// never gets more room than the idx1 entries that the file really holds.
bool DvAviParser::takeIdx1Entries(uint64_t entriesAt, uint64_t entryCount, uint64_t movi)
{
    const uint32_t wanted = *ByteView(m_parsed.mainHeader).Le32(avi::kAvihTotalFrames);
    const uint64_t inFile =
        entriesAt < m_fileSize ? (m_fileSize - entriesAt) / avi::kIdx1EntryBytes : 0;
    const uint64_t readable = std::min(entryCount, inFile);
    if (!TryReserve(m_parsed.frameTable,
                    static_cast<size_t>(std::min<uint64_t>(wanted, readable)))) {
        return fail(kStringNoMemory);
    }
    std::vector<uint8_t> batch;
    for (uint64_t next = 0; m_parsed.frameTable.size() < wanted;) {
        const uint64_t count = std::min<uint64_t>(kIdx1EntriesPerRead, readable - next);
        if (count == 0) {
            // the chunk, or the file, ran out of entries
            return entryCount > inFile ? failEnd(kStringIndex, ClipPart::Index)
                                       : fail(kStringIndex);
        }
        if (!TryResize(batch, count * avi::kIdx1EntryBytes)) {
            return fail(kStringIndex);
        }
        if (!readAt(entriesAt + next * avi::kIdx1EntryBytes, batch)) {
            return failRead(kStringIndex, ClipPart::Index);
        }
        next += count;
        takeFrameEntries(ByteView(batch), wanted, movi);
    }
    return true;
}

void DvAviParser::takeFrameEntries(ByteView entries, uint32_t wanted, uint64_t movi)
{
    for (size_t at = 0; at < entries.size() && m_parsed.frameTable.size() < wanted;
         at += avi::kIdx1EntryBytes) {
        const ByteView entry = entries.Clamped(at, avi::kIdx1EntryBytes);
        if (isFrameEntry(entry, m_parsed.dvType)) {
            const uint64_t offset = *entry.Le32(avi::kIdx1ChunkOffset);
            m_parsed.frameTable.push_back(offset + movi + 2 * avi::kChunkHeaderBytes);
        }
    }
}

}  // namespace

std::optional<ParsedDvAvi> ParseDvAvi(BinaryFile& file)
{
    return DvAviParser(file).Run();
}
