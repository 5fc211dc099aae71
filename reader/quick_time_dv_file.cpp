// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/quick_time_dv_file.h"

#include "platform/error_box.h"
#include "res/string_table.h"

// Leaves the open file untouched and has the demuxer work from the path, then turns its outcome
// into either a frame index or one error box. The three refusals all end in the same empty result.
std::optional<IndexedDvFile::Index> QuickTimeDvFile::readIndex(BinaryFile&, uint64_t,
                                                               std::string_view path)
{
    DemuxedFrames found = m_demuxer(path, m_quickTime);
    const std::string name = FileNameOf(path);
    switch (found.outcome) {
        case DemuxedFrames::Outcome::Frames:
            return Index{FrameTable::Listed(std::move(found.frames)), 0};
        case DemuxedFrames::Outcome::NotAClip:
            ShowErrorBox(kStringNotDvClip, name);
            break;
        case DemuxedFrames::Outcome::NoDvVideo:
            // Only this message also tells what the demuxer found instead.
            ShowErrorBox(kStringNoDvVideo, name + ": " + found.holds);
            break;
        case DemuxedFrames::Outcome::Damaged:
            ShowErrorBox(kStringContainerDamaged, name);
            break;
    }
    return std::nullopt;
}
