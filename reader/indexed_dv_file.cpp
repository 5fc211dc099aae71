// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/indexed_dv_file.h"

#include <algorithm>
#include <array>

#include "platform/error_box.h"
#include "reader/allocation.h"
#include "reader/dv_frame_format.h"
#include "reader/read_fault.h"
#include "res/string_table.h"

namespace {

// Whether a whole first DIF sequence at position lies in a file of fileSize
// bytes.
bool HeadInFile(uint64_t position, uint64_t fileSize)
{
    return fileSize >= kFrameHeadBytes && position <= fileSize - kFrameHeadBytes;
}

}  // namespace

std::string FileNameOf(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IndexedDvFile::Open(std::string_view path)
{
    Close();
    if (path.empty() || !m_file.OpenExisting(path, BinaryFile::Access::Read)) {
        return false;
    }
    m_shownErrors.clear();
    const std::string fileName = FileNameOf(path);
    const uint64_t fileSize = m_file.Size();
    auto index = readIndex(m_file, fileSize, path);
    if (!index || !checkIndex(*index, fileSize, fileName)) {
        Close();
        return false;
    }
    m_frames = std::move(index->frames);
    m_ignoredTail = index->ignoredTail;
    m_fileSize.Ask(m_file);
    if (!readFieldSystem(fileName)) {
        Close();
        return false;
    }
    // As for an AVI: frame 0's head tells PAL from NTSC, and a failure to
    // read it has shown its box but leaves the clip open.
    SYSTEMTIME ignored;
    RecordingTime(0, ignored);
    m_isOpen = true;
    return true;
}

// Every frame the container lists must lie wholly in the file, so that a
// table cut off with its file is refused at the opening, not frame by frame.
bool IndexedDvFile::checkIndex(const Index& index, uint64_t fileSize, const std::string& fileName)
{
    switch (CheckFrameExtents(index.frames.listed(), fileSize)) {
        case ExtentProblem::None:
            return true;
        case ExtentProblem::PastEnd:
            ShowErrorBox(kStringIndexPastEnd, fileName);
            return false;
        case ExtentProblem::NotAFrame:
            break;
    }
    ShowErrorBox(kStringContainerDamaged, fileName);
    return false;
}

// The first frame's header block; a clip without frames keeps the 50-field
// default. A first "frame" that is no DV frame means the container's DV
// label or its index is wrong.
bool IndexedDvFile::readFieldSystem(const std::string& fileName)
{
    const auto first = m_frames.entry(0);
    if (!first) {
        return true;
    }
    std::array<uint8_t, dif::kBlockBytes> block;
    const auto system = m_file.ReadAt(first->position, block.data(), block.size())
                            ? dif::HeaderFieldSystem(block)
                            : std::nullopt;
    if (!system) {
        ShowErrorBox(kStringContainerDamaged, fileName);
        return false;
    }
    m_system = *system;
    return true;
}

void IndexedDvFile::Close()
{
    m_file.Close();
    m_isOpen = false;
    m_frames = FrameTable();
    m_ignoredTail = 0;
    m_system = dif::FieldSystem::Fifty;
    m_pal = -1;
    m_frameBuffer.reset();
    m_frameBufferSize = 0;
    m_bufferedFrame = -1;
    m_time.Clear();
    m_readAhead.Reset();
    m_fileSize.Forget();
}

double IndexedDvFile::FrameRate() const
{
    return m_isOpen ? dif::FrameRate(m_system) : 0;
}

int IndexedDvFile::FrameWidth() const
{
    return m_isOpen ? dv::kDefaultWidth : 0;
}

int IndexedDvFile::FrameHeight() const
{
    return m_isOpen ? dif::FrameHeight(m_system) : 0;
}

std::optional<FrameExtent> IndexedDvFile::FrameAt(uint32_t n)
{
    if (!m_file.IsOpen()) {
        return std::nullopt;
    }
    return m_frames.entry(n);
}

std::optional<std::span<const uint8_t>> IndexedDvFile::ReadFrame(uint32_t n)
{
    const auto extent = FrameAt(n);
    if (!extent) {
        return std::nullopt;
    }
    if (m_bufferedFrame == int64_t{n} && m_frameBufferSize != 0) {
        return std::span<const uint8_t>(m_frameBuffer.get(), m_frameBufferSize);
    }
    m_bufferedFrame = -1;
    if (m_frameBufferSize != extent->size) {
        m_frameBuffer = TryAllocateBytes(extent->size);
        m_frameBufferSize = m_frameBuffer ? extent->size : 0;
        if (!m_frameBuffer) {
            report(kStringNoMemory, PathOnly(m_file));
            return std::nullopt;
        }
    }
    if (!m_file.ReadAt(extent->position, m_frameBuffer.get(), extent->size)) {
        report(kStringFrameRead, ReadFault(m_file, ClipPart::Frame));
        return std::nullopt;
    }
    m_bufferedFrame = n;
    return std::span<const uint8_t>(m_frameBuffer.get(), m_frameBufferSize);
}

bool IndexedDvFile::ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination)
{
    return readHead(n, destination);
}

// The first destination.size() bytes of frame n, at most a head. Every
// listed frame holds at least a head and lay in the file at the opening.
bool IndexedDvFile::readHead(uint32_t n, std::span<uint8_t> destination)
{
    const auto extent = FrameAt(n);
    if (!extent) {
        return false;
    }
    if (m_bufferedFrame == int64_t{n} && m_frameBufferSize >= kFrameHeadBytes) {
        std::copy_n(m_frameBuffer.get(), destination.size(), destination.begin());
        return true;
    }
    // A clip that shrank since the opening fails in the read of a whole
    // head; the date packs may still be there, so a shorter read asks
    // whether the whole head still is, by the size known (KnownFileSize).
    m_fileSize.BeforeRead(m_file, destination.size());
    const bool headThere =
        destination.size() >= kFrameHeadBytes || HeadInFile(extent->position, m_fileSize.Bytes());
    const bool read = headThere && m_file.ReadAt(extent->position, destination.data(),
                                                 static_cast<uint32_t>(destination.size()));
    m_readAhead.After(m_file, n, m_frames.size(), [this](uint32_t m) {
        const auto ahead = m_frames.entry(m);
        return ahead ? AheadOfFrame{AheadOfFrame::Kind::Head, ahead->position, 0} : AheadOfFrame{};
    });
    if (!read) {
        report(kStringFrameRead,
               headThere ? ReadFault(m_file, ClipPart::Frame) : EndFault(m_file, ClipPart::Frame));
    }
    return read;
}

// Only the date packs are read.
bool IndexedDvFile::RecordingTime(uint32_t n, SYSTEMTIME& when)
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

void IndexedDvFile::report(int stringId, const FileFault& fault)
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
