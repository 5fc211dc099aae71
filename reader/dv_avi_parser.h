// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "reader/avi_layout.h"
#include "reader/binary_file.h"
#include "reader/super_index.h"

enum class DvIndexKind { None, FrameTable, SuperIndex };

// What the parse of a DV AVI file finds. The parse fills a fresh one and the
// reader takes it over only when every step has succeeded.
struct ParsedDvAvi {
    std::array<uint8_t, avi::kMainHeaderBytes> mainHeader{};
    std::array<uint8_t, avi::kStreamHeaderBytes> streamHeader{};
    int dvType = 0;
    std::array<uint8_t, avi::kFormatHeaderBytes> formatHeader{};
    DvIndexKind indexKind = DvIndexKind::None;
    std::vector<uint64_t> frameTable;  // data position of each video chunk, idx1 order
    std::optional<SuperIndex> superIndex;
    // The header's width and height, a stored 0 replaced by the DV picture's.
    int frameWidth = 0;
    int frameHeight = 0;
    // The header's count, cut to the frames the file could hold when parsed.
    uint32_t frameCount = 0;
};

// Parses the headers and the index of the open file. On failure it shows the
// error box of the step that failed and answers none.
std::optional<ParsedDvAvi> ParseDvAvi(BinaryFile& file);
