// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reader/indexed_dv_file.h"

// DV in Matroska (".mkv"), as tapes are often rewrapped for keeping. The
// frames are found by our own walk over the element headers: a demuxer
// library would read every payload (13 GB for an hour) to list them, and its
// packet positions point at the block header, not at the DV data behind it.
class MatroskaDvFile final : public IndexedDvFile {
protected:
    std::optional<Index> readIndex(BinaryFile& file, uint64_t fileSize,
                                   std::string_view path) override;
    ContainerKind containerKind() const override { return ContainerKind::Matroska; }
};
