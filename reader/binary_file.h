// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Owner of one open file with 64-bit positions and all-or-nothing transfers.
// It reports nothing itself: every operation answers a plain result and the
// caller decides what the user sees, with LastError() for the reason.
class BinaryFile {
public:
    enum class Access { Read, ReadWrite };
    enum class Origin { Begin, Current, End };

    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Both close whatever is open first; an empty path answers false at once.
    // OpenExisting opens regular files only, and never waits for a fifo's
    // writer.
    bool OpenExisting(std::string_view path, Access access = Access::Read);
    // Creates the file, or truncates an existing regular file; never opens a
    // link, a fifo, a device or a folder at path (platform/output_file.h).
    bool Create(std::string_view path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The path the open file was opened by, for the messages about it; empty
    // when closed.
    const std::string& Path() const { return m_path; }

    // Whether the open file is still the one at path: not removed, and not
    // replaced by another file or a link under that name.
    bool StillNamedBy(std::string_view path) const;

    uint64_t Size() const;                          // 0 when closed or unknown
    int64_t Seek(int64_t distance, Origin origin);  // new position, or -1
    bool Read(void* destination, uint32_t count);   // true only for all count bytes
    bool Write(const void* source, uint32_t count);
    // Cuts the file to size bytes and moves the position to its new end.
    bool Truncate(uint64_t size);
    // Reads count bytes at position without moving the file position: one
    // system call where Seek and Read take two, for the per-frame scan.
    bool ReadAt(uint64_t position, void* destination, uint32_t count);
    // Asks the system to start reading count bytes at position into its
    // cache and returns at once, so that a later ReadAt of them does not
    // wait for the disk. A hint: nothing is reported, whatever happens.
    void Prefetch(uint64_t position, uint64_t count) const;

    // The system's error number (errno) of the last open, read or write that
    // failed, kept through the clean-up that followed it; 0 when there was
    // none, and after a read that met the end of the file. A folder opened as
    // a file gives EISDIR, a fifo or a device given to OpenExisting
    // kErrorNotRegularFile (platform/error_box.h).
    int LastError() const { return m_lastError; }

private:
    void undoPartialAppend(int64_t start, uint64_t sizeBefore, uint32_t written);

    bool failed(int error);

    int m_fd = -1;
    int m_lastError = 0;
    std::string m_path;
};
