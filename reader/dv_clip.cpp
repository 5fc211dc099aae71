// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/dv_clip.h"

#include <array>

#include "platform/error_box.h"
#include "reader/binary_file.h"
#include "reader/container_sniff.h"
#include "reader/dv_avi_file.h"
#include "reader/dv_frame_format.h"
#include "reader/indexed_dv_file.h"
#include "reader/matroska_dv_file.h"
#include "reader/quick_time_dv_file.h"
#include "reader/raw_dv_file.h"
#include "res/string_table.h"

namespace {

// The first bytes of the file; fewer when it is shorter. None when the file
// cannot be opened or read, which the message says with the system's reason (the
// readers of each container open only a file that this open has found).
std::optional<std::vector<uint8_t>> FirstBytes(std::string_view path)
{
    BinaryFile file;
    if (!file.OpenExisting(path, BinaryFile::Access::Read)) {
        ShowFileErrorBox(kStringFileUnopenable, FileFault{std::string(path), file.LastError(), {}});
        return std::nullopt;
    }
    const uint64_t size = file.Size();
    // The head is cut to the file's size, so an empty file yields an empty vector rather than
    // none. Open relies on that difference to give the two cases different messages.
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(size, kSniffBytes)));
    if (!file.ReadAt(0, head.data(), static_cast<uint32_t>(head.size()))) {
        ShowFileErrorBox(kStringFileUnopenable, FileFault{std::string(path), file.LastError(), {}});
        return std::nullopt;
    }
    return head;
}

}  // namespace

DvClip::~DvClip() = default;

// Makes a new, unopened reader for the sniffed kind. Null means that nothing here can take the
// file, which Open reports as no DV clip.
std::unique_ptr<FrameSource> DvClip::readerFor(ContainerKind kind) const
{
    switch (kind) {
        case ContainerKind::Avi:
            return std::make_unique<DvAviFile>();
        case ContainerKind::RawDv:
            return std::make_unique<RawDvFile>();
        case ContainerKind::Matroska:
            return std::make_unique<MatroskaDvFile>();
        // QuickTime and unrecognised files both leave the switch, because both depend on the
        // demuxer below.
        case ContainerKind::QuickTime:
        case ContainerKind::None:
            break;
    }
    if (!m_demuxer) {
        return nullptr;
    }
    // The flag tells the reader whether the first bytes were recognised as QuickTime or the file
    // is only being tried because no kind matched.
    return std::make_unique<QuickTimeDvFile>(m_demuxer, kind == ContainerKind::QuickTime);
}

// Builds and opens the reader in a local pointer and stores it only after every step has
// succeeded. Since Close runs first, any failure leaves the clip closed, not on the former file.
bool DvClip::Open(std::string_view path)
{
    Close();
    if (path.empty()) {
        return false;
    }
    const auto head = FirstBytes(path);
    // FirstBytes has already shown the error box, so a second message here would repeat it.
    if (!head) {
        return false;
    }
    // No container has a file of no bytes; it is no clip, and says so.
    if (head->empty()) {
        ShowErrorBox(kStringNotDvClip, FileNameOf(path) + ": the file is empty");
        return false;
    }
    auto source = readerFor(SniffContainer(*head));
    if (!source) {
        ShowErrorBox(kStringNotDvClip, FileNameOf(path));
        return false;
    }
    // Each Open makes a new reader, so the settings kept in this object must be handed over again.
    // They go in before the reader's Open so that they already hold while it reads the file.
    source->SetErrorRepeat(m_errorRepeat);
    source->SetRecordingClock(m_recordingClock);
    source->SetReadAhead(m_readAheadFrames);
    // The reader shows its own errors, and returning here destroys it.
    if (!source->Open(path)) {
        return false;
    }
    m_source = std::move(source);
    return true;
}

void DvClip::Close()
{
    // Destroys the reader, which also ends the life of any span ReadFrame gave out. The demuxer,
    // clock, error repeat and read-ahead stay for the next Open.
    m_source.reset();
}

ContainerKind DvClip::Kind() const
{
    return m_source ? m_source->Kind() : ContainerKind::None;
}

// A closed clip answers what a closed reader does.
uint32_t DvClip::FrameCount() const
{
    return m_source ? m_source->FrameCount() : 0;
}

int DvClip::DvType() const
{
    return m_source ? m_source->DvType() : 0;
}

int DvClip::IsPal() const
{
    // With no reader the field system is unknown, which is -1, as 0 would mean NTSC.
    return m_source ? m_source->IsPal() : -1;
}

double DvClip::FrameRate() const
{
    return m_source ? m_source->FrameRate() : 0;
}

int DvClip::FrameWidth() const
{
    return m_source ? m_source->FrameWidth() : 0;
}

int DvClip::FrameHeight() const
{
    return m_source ? m_source->FrameHeight() : 0;
}

uint32_t DvClip::FrameBytes() const
{
    // A closed clip answers 144000, the larger of the two frame sizes, and not 0.
    return m_source ? m_source->FrameBytes() : dv::kFiftyFieldFrameBytes;
}

uint64_t DvClip::IgnoredTailBytes() const
{
    return m_source ? m_source->IgnoredTailBytes() : 0;
}

std::optional<FrameExtent> DvClip::FrameAt(uint32_t n)
{
    return m_source ? m_source->FrameAt(n) : std::nullopt;
}

std::optional<uint64_t> DvClip::FramePosition(uint32_t n)
{
    return m_source ? m_source->FramePosition(n) : std::nullopt;
}

std::optional<std::span<const uint8_t>> DvClip::ReadFrame(uint32_t n)
{
    return m_source ? m_source->ReadFrame(n) : std::nullopt;
}

bool DvClip::ReadFrameHead(uint32_t n, std::span<uint8_t, kFrameHeadBytes> destination)
{
    // Without a reader this is false and the destination keeps its former contents.
    return m_source && m_source->ReadFrameHead(n, destination);
}

bool DvClip::RecordingTime(uint32_t n, SYSTEMTIME& when)
{
    return m_source && m_source->RecordingTime(n, when);
}

bool DvClip::LastFrameUnreadable() const
{
    return m_source && m_source->LastFrameUnreadable();
}

void DvClip::SetRecordingClock(const RecordingClock& clock)
{
    // Stored for later openings and also passed to the reader in use, so a change takes effect
    // without reopening the clip.
    m_recordingClock = clock;
    if (m_source) {
        m_source->SetRecordingClock(clock);
    }
}

bool DvClip::LastTimeShiftedOut() const
{
    return m_source && m_source->LastTimeShiftedOut();
}

void DvClip::SetErrorRepeat(ErrorRepeat repeat)
{
    m_errorRepeat = repeat;
    if (m_source) {
        m_source->SetErrorRepeat(repeat);
    }
}

void DvClip::SetReadAhead(uint32_t frames)
{
    m_readAheadFrames = frames;
    if (m_source) {
        m_source->SetReadAhead(frames);
    }
}
