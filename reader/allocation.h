// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

// The largest block the reader allocates for one header block or index chunk.
// Real DV AVI headers are tens of kilobytes (dvgrab's OpenDML header block,
// the largest seen, is 64 KiB) and a standard index covers one RIFF of at
// most a few thousand frames, so a size beyond this comes from a damaged or
// hostile file, and is refused like a failed allocation.
inline constexpr size_t kMaxReaderBlockBytes = size_t{64} << 20;

// Resizes the vector; false when the memory cannot be had. The reader reports
// that as "Insufficient memory" instead of letting the exception escape.
template <typename T>
bool TryResize(std::vector<T>& vector, size_t count) noexcept
{
    try {
        vector.resize(count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

template <typename T>
bool TryReserve(std::vector<T>& vector, size_t count) noexcept
{
    try {
        vector.reserve(count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// A block of count bytes left uninitialised (it is read into at once); null
// when the memory cannot be had.
inline std::unique_ptr<uint8_t[]> TryAllocateBytes(size_t count) noexcept
{
    try {
        return std::make_unique_for_overwrite<uint8_t[]>(count);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
