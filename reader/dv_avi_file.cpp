// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/dv_avi_file.h"

#include <algorithm>

#include "platform/clock_text.h"
#include "platform/error_box.h"
#include "reader/allocation.h"
#include "reader/byte_view.h"
#include "reader/dv_frame_format.h"
#include "reader/read_fault.h"
#include "reader/standard_index.h"
#include "res/string_table.h"

namespace {

bool seekTo(BinaryFile& file, uint64_t position)
{
    return position <= uint64_t(INT64_MAX) &&
           file.Seek(static_cast<int64_t>(position), BinaryFile::Origin::Begin) ==
               static_cast<int64_t>(position);
}

}  // namespace

bool DvAviFile::Open(std::string_view path)
{
    Close();
    if (path.empty() || !m_file.OpenExisting(path, BinaryFile::Access::Read)) {
        return false;
    }
    m_shownErrors.clear();
    auto parsed = ParseDvAvi(m_file);
    if (!parsed) {
        Close();
        return false;
    }
    m_clip = std::move(*parsed);
    m_fileSize.Ask(m_file);
    // Frame 0's head tells PAL from NTSC. Its failure has shown its error box,
    // but the clip stays open: the frames behind it may still be readable.
    SYSTEMTIME ignored;
    RecordingTime(0, ignored);
    m_isOpen = true;
    return true;
}

void DvAviFile::Close()
{
    m_file.Close();
    m_isOpen = false;
    m_clip = ParsedDvAvi();
    m_pal = -1;
    m_fileSize.Forget();
    m_frameBuffer.reset();
    m_frameBufferSize = 0;
    m_bufferedFrame = -1;
    m_keptIndex.reset();
    m_aheadIndex.reset();
    m_time.Clear();
    m_readAhead.Reset();
}

uint32_t DvAviFile::streamHeaderField(size_t offset) const
{
    return ByteView(m_clip.streamHeader).Le32(offset).value_or(0);
}

double DvAviFile::FrameRate() const
{
    return dv::FramesPerSecond(streamHeaderField(avi::kStrhRate),
                               streamHeaderField(avi::kStrhScale));
}

// Both were judged, with a stored 0 replaced, when the clip was opened.
int DvAviFile::FrameWidth() const
{
    return m_isOpen ? m_clip.frameWidth : 0;
}

int DvAviFile::FrameHeight() const
{
    return m_isOpen ? m_clip.frameHeight : 0;
}

uint32_t DvAviFile::FrameBytes() const
{
    return FrameRate() > dv::kSixtyFieldRateAbove ? dv::kSixtyFieldFrameBytes
                                                  : dv::kFiftyFieldFrameBytes;
}

std::optional<FrameExtent> DvAviFile::FrameAt(uint32_t n)
{
    const auto position = FramePosition(n);
    if (!position) {
        return std::nullopt;
    }
    return FrameExtent{*position, FrameBytes()};
}

std::optional<uint64_t> DvAviFile::FramePosition(uint32_t n)
{
    if (!m_file.IsOpen() || n >= m_clip.frameCount) {
        return std::nullopt;
    }
    switch (m_clip.indexKind) {
        case DvIndexKind::FrameTable:
            if (n >= m_clip.frameTable.size()) {
                return std::nullopt;
            }
            return m_clip.frameTable[n];
        case DvIndexKind::SuperIndex:
            return superIndexPosition(n);
        case DvIndexKind::None:
            break;
    }
    return std::nullopt;
}

// Frames lie in their standard index chunk in order, so a scan meets the
// same chunk for thousands of frames in turn: the chunk read last is kept and
// a frame it holds is looked up there; the read-ahead may have read the next
// one already, which then takes its place. A frame neither holds (another
// chunk, or an entry beyond those in use when it was read, as while a
// capture is still adding frames) reads the chunk again, so a growing clip
// is followed and every lookup answers what a fresh read would.
std::optional<uint64_t> DvAviFile::superIndexPosition(uint32_t n)
{
    const auto location = m_clip.superIndex->Locate(n);
    if (!location) {
        return std::nullopt;
    }
    if (m_aheadIndex && m_aheadIndex->offset == location->chunkOffset) {
        m_keptIndex = std::move(m_aheadIndex);
        m_aheadIndex.reset();
    }
    if (m_keptIndex && m_keptIndex->offset == location->chunkOffset) {
        if (const auto position = IndexPosition(*m_keptIndex, location->frameInChunk)) {
            return position;
        }
    }
    m_keptIndex.reset();
    auto chunk = readStandardIndex(location->chunkOffset);
    if (!chunk) {
        return std::nullopt;
    }
    m_keptIndex = KeptIndex{location->chunkOffset, std::move(*chunk)};
    const auto position = IndexPosition(*m_keptIndex, location->frameInChunk);
    if (!position) {
        report(kStringIndex, PathOnly(m_file));
    }
    return position;
}

std::optional<uint64_t> DvAviFile::IndexPosition(const KeptIndex& kept, uint32_t frameInChunk)
{
    const StandardIndexView index{ByteView(kept.chunk)};
    return index.IndexesChunks() ? index.DataPosition(frameInChunk) : std::nullopt;
}

// For the read-ahead, which fetched the chunk a while ago. A chunk that
// cannot be read is left to the scan, which reports it if it gets there.
bool DvAviFile::readIndexAhead(uint64_t offset)
{
    auto chunk = readStandardIndex(offset, false);
    if (!chunk) {
        return false;
    }
    m_aheadIndex = KeptIndex{offset, std::move(*chunk)};
    return true;
}

// The whole "ix##" chunk, header included; its size is checked against the
// file before anything is allocated.
std::optional<std::vector<uint8_t>> DvAviFile::readStandardIndex(uint64_t offset, bool reportFaults)
{
    const auto report = [&](int stringId, const FileFault& fault) {
        if (reportFaults) {
            this->report(stringId, fault);
        }
    };
    std::array<uint8_t, avi::kChunkHeaderBytes> head;
    const uint64_t fileSize = m_file.Size();
    if (!seekTo(m_file, offset) || !m_file.Read(head.data(), head.size())) {
        report(kStringIndex, ReadFault(m_file, ClipPart::Index));
        return std::nullopt;
    }
    const uint64_t size = uint64_t{*ByteView(head).Le32(4)} + avi::kChunkHeaderBytes;
    if (offset > fileSize || size > fileSize - offset) {
        report(kStringIndex, EndFault(m_file, ClipPart::Index));
        return std::nullopt;
    }
    std::vector<uint8_t> chunk;
    if (size > kMaxReaderBlockBytes || !TryResize(chunk, size)) {
        report(kStringNoMemory, PathOnly(m_file));
        return std::nullopt;
    }
    if (!seekTo(m_file, offset) || !m_file.Read(chunk.data(), static_cast<uint32_t>(size))) {
        report(kStringIndex, ReadFault(m_file, ClipPart::Index));
        return std::nullopt;
    }
    return chunk;
}

std::optional<std::span<const uint8_t>> DvAviFile::ReadFrame(uint32_t n)
{
    if (n >= m_clip.frameCount) {
        return std::nullopt;
    }
    if (m_bufferedFrame == int64_t{n} && m_frameBufferSize != 0) {
        return std::span<const uint8_t>(m_frameBuffer.get(), m_frameBufferSize);
    }
    const auto position = FramePosition(n);
    if (!position) {
        return std::nullopt;
    }
    // From here the buffer's old content is overwritten, so it no longer holds
    // the frame it did, whether or not the read succeeds.
    m_bufferedFrame = -1;
    const uint32_t size = FrameBytes();
    if (m_frameBufferSize != size) {
        m_frameBuffer = TryAllocateBytes(size);
        m_frameBufferSize = m_frameBuffer ? size : 0;
        if (!m_frameBuffer) {
            report(kStringNoMemory, PathOnly(m_file));
            return std::nullopt;
        }
    }
    if (!m_file.ReadAt(*position, m_frameBuffer.get(), size)) {
        report(kStringFrameRead, ReadFault(m_file, ClipPart::Frame));
        return std::nullopt;
    }
    m_bufferedFrame = n;
    return std::span<const uint8_t>(m_frameBuffer.get(), m_frameBufferSize);
}

bool DvAviFile::ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination)
{
    return readHead(n, destination);
}

// The first destination.size() bytes of frame n, at most a head. The rule
// on the end of the file is the head's whatever is read: it looks at the
// position only, so a scan that reads only the date packs refuses the same
// frames as one that reads whole heads.
bool DvAviFile::readHead(uint32_t n, std::span<uint8_t> destination)
{
    if (!m_file.IsOpen() || n >= m_clip.frameCount) {
        return false;
    }
    if (m_bufferedFrame == int64_t{n} && m_frameBufferSize >= kFrameHeadBytes) {
        std::copy_n(m_frameBuffer.get(), destination.size(), destination.begin());
        return true;
    }
    const auto position = FramePosition(n);
    m_fileSize.BeforeRead(m_file, destination.size());
    int error = 0;
    FileFault fault;
    if (!position) {
        error = kStringFramePosition;
        fault = PathOnly(m_file);
    } else if (!headFitsFile(*position)) {
        error = kStringFramePosition;
        fault = EndFault(m_file, ClipPart::Frame);
    } else if (!m_file.ReadAt(*position, destination.data(),
                              static_cast<uint32_t>(destination.size()))) {
        error = kStringFrameRead;
        fault = ReadFault(m_file, ClipPart::Frame);
    }
    m_readAhead.After(
        m_file, n, m_clip.frameCount, [this](uint32_t m) { return aheadOf(m); },
        [this](uint64_t chunkOffset) { return readIndexAhead(chunkOffset); });
    if (error != 0) {
        report(error, fault);
        return false;
    }
    return true;
}

// Only what is in memory: the frame table, or the standard index chunks
// kept; a frame of another chunk points the read-ahead at that chunk.
AheadOfFrame DvAviFile::aheadOf(uint32_t m) const
{
    if (m_clip.indexKind == DvIndexKind::FrameTable) {
        if (m >= m_clip.frameTable.size()) {
            return {};
        }
        return {AheadOfFrame::Kind::Head, m_clip.frameTable[m], 0};
    }
    const auto location =
        m_clip.indexKind == DvIndexKind::SuperIndex ? m_clip.superIndex->Locate(m) : std::nullopt;
    if (!location) {
        return {};
    }
    const KeptIndex* kept = nullptr;
    for (const auto* candidate : {&m_keptIndex, &m_aheadIndex}) {
        if (*candidate && (*candidate)->offset == location->chunkOffset) {
            kept = &**candidate;
        }
    }
    if (kept == nullptr) {
        return {AheadOfFrame::Kind::Index, location->chunkOffset,
                std::min<uint64_t>(uint64_t{location->chunkBytes} + avi::kChunkHeaderBytes,
                                   kMaxReaderBlockBytes)};
    }
    const auto position = IndexPosition(*kept, location->frameInChunk);
    if (!position) {
        return {};
    }
    return {AheadOfFrame::Kind::Head, *position, 0};
}

// The head must end before the end of the file. The size is asked again
// when the head seems not to fit, so a clip that is still growing (a capture
// in progress) is followed, while the scan costs no size query per frame; a
// clip that shrank under the scan is noticed as KnownFileSize says.
bool DvAviFile::headFitsFile(uint64_t position)
{
    const auto fits = [&] {
        return m_fileSize.Bytes() > kFrameHeadBytes &&
               position < m_fileSize.Bytes() - kFrameHeadBytes;
    };
    if (fits()) {
        return true;
    }
    m_fileSize.Ask(m_file);
    return fits();
}

void DvAviFile::report(int stringId, const FileFault& fault)
{
    if (m_errorRepeat == ErrorRepeat::OncePerKind) {
        if (std::find(m_shownErrors.begin(), m_shownErrors.end(), stringId) !=
            m_shownErrors.end()) {
            return;
        }
        m_shownErrors.push_back(stringId);
    }
    ShowFileErrorBox(stringId, fault);
}

// Only the date packs are read.
bool DvAviFile::RecordingTime(uint32_t n, SYSTEMTIME& when)
{
    const auto readHead = [this](uint32_t m, std::span<uint8_t> head) {
        return this->readHead(m, head);
    };
    const bool dated = m_time.Of(n, m_recordingClock, readHead, when);
    if (const auto fiftyFields = m_time.FiftyFields()) {
        m_pal = *fiftyFields ? 1 : 0;
    }
    return dated;
}
