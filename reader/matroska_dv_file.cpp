// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/matroska_dv_file.h"

#include "platform/error_box.h"
#include "reader/matroska_walk.h"
#include "res/string_table.h"

// Lists the frames of a Matroska clip for the base class's Open: the walk reads the file through a
// callback, and its outcome becomes either a listed table or one error box and no index.
std::optional<IndexedDvFile::Index> MatroskaDvFile::readIndex(BinaryFile& file, uint64_t fileSize,
                                                              std::string_view path)
{
    const PositionedRead read = [&file](uint64_t position, std::span<uint8_t> into) {
        // ReadAt takes a 32-bit count; a longer span is refused, as a cast would shorten the read
        // and leave part of it unfilled.
        return into.size() <= UINT32_MAX &&
               file.ReadAt(position, into.data(), static_cast<uint32_t>(into.size()));
    };
    MatroskaFrames found = WalkMatroska(read, fileSize);
    const std::string name = FileNameOf(path);
    switch (found.outcome) {
        case MatroskaFrames::Outcome::Frames:
            return Index{FrameTable::Listed(std::move(found.frames)), 0};
        case MatroskaFrames::Outcome::NotMatroska:
            ShowErrorBox(kStringNotDvClip, name);
            break;
        case MatroskaFrames::Outcome::PastEnd:
            ShowErrorBox(kStringIndexPastEnd, name);
            break;
        case MatroskaFrames::Outcome::NoDvVideo:
            // Reads, for example, "clip.mkv: its video is h264".
            ShowErrorBox(kStringNoDvVideo, name + ": " + found.holds);
            break;
        case MatroskaFrames::Outcome::Damaged:
            ShowErrorBox(kStringContainerDamaged, name);
            break;
    }
    return std::nullopt;
}
