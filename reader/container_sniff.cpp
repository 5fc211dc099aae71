// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/container_sniff.h"

#include <algorithm>
#include <string_view>

#include "reader/dif_header.h"

namespace {

bool BytesAre(std::span<const uint8_t> head, size_t offset, std::string_view text)
{
    return offset <= head.size() && text.size() <= head.size() - offset &&
           std::equal(text.begin(), text.end(), head.begin() + offset,
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

// The atoms a QuickTime file may begin with: "ftyp" in files written to the
// ISO form, "moov" or "mdat" in older ones, "wide", "free" or "skip" as
// padding in front of a growing "mdat" (Mac capture tools write "wide").
constexpr std::string_view kQuickTimeFirstAtoms[] = {"ftyp", "moov", "mdat", "wide", "free",
                                                     "skip"};

bool IsQuickTimeHead(std::span<const uint8_t> head)
{
    return std::any_of(std::begin(kQuickTimeFirstAtoms), std::end(kQuickTimeFirstAtoms),
                       [&](std::string_view type) { return BytesAre(head, 4, type); });
}

}  // namespace

ContainerKind SniffContainer(std::span<const uint8_t> head)
{
    if (BytesAre(head, 0, "RIFF")) {
        return ContainerKind::Avi;
    }
    if (dif::HeaderFieldSystem(head)) {
        return ContainerKind::RawDv;
    }
    if (BytesAre(head, 0, "\x1A\x45\xDF\xA3")) {
        return ContainerKind::Matroska;
    }
    if (IsQuickTimeHead(head)) {
        return ContainerKind::QuickTime;
    }
    return ContainerKind::None;
}
