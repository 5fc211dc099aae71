// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The first DIF block of every DV frame, its header block.
namespace dif {

inline constexpr size_t kBlockBytes = 80;

// The field system a header block names with its DSF bit.
enum class FieldSystem { Sixty, Fifty };

// The field system of a DIF header block at the start of bytes; none when the
// bytes do not begin with one. A header block of DIF sequence 0 reads
// 1F 07 00 3F in its first four bytes, with the DSF bit (bit 7 of the
// fourth) set for 50 fields: section type 0, sequence 0, block 0, and the
// reserved bits set. FFmpeg's DV probe looks for the same pattern. A file
// of zero bytes has no such block.
std::optional<FieldSystem> HeaderFieldSystem(std::span<const uint8_t> bytes);

uint32_t FrameBytes(FieldSystem system);  // 144000 for 50 fields, 120000 for 60
double FrameRate(FieldSystem system);     // 25, or 30000/1001
int FrameHeight(FieldSystem system);      // 576 or 480 lines of 720 pixels

}  // namespace dif
