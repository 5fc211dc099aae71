// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/raw_dv_file.h"

#include <algorithm>
#include <array>

#include "platform/error_box.h"
#include "res/string_table.h"

// Judges raw DV by its first header block and gets the frame count by division, without looking at
// later frames. RawDvFile::readIndex fetches that block for RawDvFrames and shows one message
// whether the read or the recognition fails.
std::optional<FrameTable> RawDvFrames(std::span<const uint8_t> firstBlock, uint64_t fileSize,
                                      uint64_t* ignoredTail)
{
    const auto system = dif::HeaderFieldSystem(firstBlock);
    if (!system) {
        return std::nullopt;
    }
    const uint32_t frameBytes = dif::FrameBytes(*system);
    // Division drops a partial last frame: at 120000 bytes a frame, 300000 bytes give 2 frames and
    // a tail of 60000. The cap keeps the cast below from truncating.
    const uint64_t whole = std::min<uint64_t>(fileSize / frameBytes, UINT32_MAX);
    if (ignoredTail) {
        *ignoredTail = fileSize - whole * frameBytes;
    }
    return FrameTable::Uniform(static_cast<uint32_t>(whole), frameBytes);
}

// Only the first header block is looked at: a file of zeros, however long,
// is refused after one read of 80 bytes.
std::optional<IndexedDvFile::Index> RawDvFile::readIndex(BinaryFile& file, uint64_t fileSize,
                                                         std::string_view path)
{
    std::array<uint8_t, dif::kBlockBytes> block{};
    Index index;
    // Testing the size first refuses a shorter file without a read.
    const bool read = fileSize >= block.size() && file.ReadAt(0, block.data(), block.size());
    auto frames = read ? RawDvFrames(block, fileSize, &index.ignoredTail) : std::nullopt;
    if (!frames) {
        ShowErrorBox(kStringNotDvClip, FileNameOf(path));
        return std::nullopt;
    }
    index.frames = std::move(*frames);
    return index;
}
