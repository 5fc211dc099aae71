// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reader/demuxed_frames.h"
#include "reader/indexed_dv_file.h"

// DV in QuickTime or MP4 (".mov"), as Mac capture tools write it: the
// frames' positions and sizes come from the demuxer's index, which the
// file's sample tables fill completely at the opening; the frames
// themselves are read here, a head at a time, never through the demuxer.
class QuickTimeDvFile final : public IndexedDvFile {
public:
    // quickTime: the file begins with a QuickTime atom; else its kind is
    // the demuxer's to probe.
    QuickTimeDvFile(DemuxerIndexReader demuxer, bool quickTime)
        : m_demuxer(demuxer), m_quickTime(quickTime)
    {
    }

protected:
    std::optional<Index> readIndex(BinaryFile& file, uint64_t fileSize,
                                   std::string_view path) override;
    ContainerKind containerKind() const override { return ContainerKind::QuickTime; }

private:
    DemuxerIndexReader m_demuxer;
    bool m_quickTime;
};
