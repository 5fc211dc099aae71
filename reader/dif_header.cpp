// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/dif_header.h"

#include "reader/dv_frame_format.h"

namespace dif {

// Recognises a DV header block by its first four bytes and maps the field system it names to frame
// size, rate and height.
std::optional<FieldSystem> HeaderFieldSystem(std::span<const uint8_t> bytes)
{
    constexpr uint8_t kDsfBit = 0x80;
    // The length test must come first, as it guards the indexing. With the DSF bit masked out,
    // both 0x3F and 0xBF match.
    if (bytes.size() < kBlockBytes || bytes[0] != 0x1F || bytes[1] != 0x07 || bytes[2] != 0x00 ||
        (bytes[3] & ~kDsfBit) != 0x3F) {
        return std::nullopt;
    }
    return (bytes[3] & kDsfBit) != 0 ? FieldSystem::Fifty : FieldSystem::Sixty;
}

uint32_t FrameBytes(FieldSystem system)
{
    return system == FieldSystem::Fifty ? dv::kFiftyFieldFrameBytes : dv::kSixtyFieldFrameBytes;
}

double FrameRate(FieldSystem system)
{
    return system == FieldSystem::Fifty ? 25.0 : 30000.0 / 1001.0;
}

int FrameHeight(FieldSystem system)
{
    return system == FieldSystem::Fifty ? dv::kFiftyFieldHeight : dv::kSixtyFieldHeight;
}

}  // namespace dif
