// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Byte offsets of the AVI structures the reader uses. Chunks are a
// four-character tag, a 32-bit little-endian size and the data; lists add a
// four-character type in front of their children.
namespace avi {

inline constexpr size_t kChunkHeaderBytes = 8;  // tag, size
inline constexpr size_t kListHeaderBytes = 12;  // "LIST", size, type

// The data of "avih".
inline constexpr size_t kMainHeaderBytes = 56;
inline constexpr size_t kAvihTotalFrames = 16;
inline constexpr size_t kAvihWidth = 32;
inline constexpr size_t kAvihHeight = 36;

// The stream header as the reader keeps it: the "strh" size field, then the
// first 64 bytes of its data, so each data offset is 4 further on.
inline constexpr size_t kStreamHeaderBytes = 68;
inline constexpr size_t kStrhType = 4 + 0;
inline constexpr size_t kStrhHandler = 4 + 4;
inline constexpr size_t kStrhScale = 4 + 20;
inline constexpr size_t kStrhRate = 4 + 24;
inline constexpr size_t kStrhLength = 4 + 32;

// The first 40 bytes of "strf" of a video stream, a bitmap information header.
inline constexpr size_t kFormatHeaderBytes = 40;
inline constexpr size_t kStrfCompression = 16;

// OpenDML header: "odml" is the type of a LIST whose first child is "dmlh";
// its dwTotalFrames follows the child's size field.
inline constexpr size_t kOdmlToDmlh = 4;
inline constexpr size_t kOdmlToTotalFrames = 12;

// Payload of "indx" (behind its tag and size).
inline constexpr size_t kSuperIndexEntriesInUse = 4;
inline constexpr size_t kSuperIndexHeaderBytes = 24;
inline constexpr size_t kSuperIndexEntryBytes = 16;
inline constexpr size_t kSuperEntryOffset = 0;
inline constexpr size_t kSuperEntrySize = 8;
inline constexpr size_t kSuperEntryDuration = 12;

// A standard index chunk "ix##", counted from its tag.
inline constexpr size_t kStdIndexSubType = 10;
inline constexpr size_t kStdIndexType = 11;
inline constexpr size_t kStdIndexEntriesInUse = 12;
inline constexpr size_t kStdIndexBaseOffset = 20;
inline constexpr size_t kStdIndexHeaderBytes = 32;
inline constexpr uint8_t kIndexOfChunks = 1;       // bIndexType AVI_INDEX_OF_CHUNKS
inline constexpr uint8_t kIndexSubTypeFields = 1;  // entries carry a second field offset

// One "idx1" entry: ckid, dwFlags, dwChunkOffset, dwChunkLength.
inline constexpr size_t kIdx1EntryBytes = 16;
inline constexpr size_t kIdx1ChunkOffset = 8;

// Stream handlers (type 1) and bitmap compressions (type 2) of DV video.
inline constexpr std::string_view kDvCodecs[] = {"dvsd", "dsvd", "dvhd", "dvsl"};

}  // namespace avi
