// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reader/indexed_dv_file.h"

// Raw DV (".dv", ".dif"): DIF frames back to back from the file's first byte,
// as capture tools write a tape without a container. The frame size comes
// from the first header block; bytes after the last whole frame are ignored.
class RawDvFile final : public IndexedDvFile {
protected:
    std::optional<Index> readIndex(BinaryFile& file, uint64_t fileSize,
                                   std::string_view path) override;
    ContainerKind containerKind() const override { return ContainerKind::RawDv; }
};

// The frames of a raw DV stream of fileSize bytes whose first 80 bytes are
// firstBlock; none when those are no DIF header block.
std::optional<FrameTable> RawDvFrames(std::span<const uint8_t> firstBlock, uint64_t fileSize,
                                      uint64_t* ignoredTail = nullptr);
