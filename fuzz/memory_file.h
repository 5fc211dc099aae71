// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

// A file that lives in memory only (memfd), reachable by a path, for code that
// opens files by name. Each open of Path() is a new descriptor on the same
// bytes, as with a file on disk.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }
    // Makes the file hold exactly these bytes.
    bool Assign(std::span<const uint8_t> bytes);
    // Grows (with zero bytes) or shrinks the file to size bytes.
    bool Resize(uint64_t size);

private:
    int m_fd = -1;
    std::string m_path;
};
