// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

MemoryFile::MemoryFile()
{
    m_fd = memfd_create("orlecto-fuzz", MFD_CLOEXEC);
    if (m_fd >= 0) {
        // The path goes through this process's own descriptor table, so it works only while m_fd
        // stays open.
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool MemoryFile::Assign(std::span<const uint8_t> bytes)
{
    // Emptying first keeps the tail of a longer earlier input from surviving behind a shorter one.
    if (!Resize(0)) {
        return false;
    }
    size_t done = 0;
    // pwrite may store fewer bytes than asked, so each pass resumes at done.
    while (done < bytes.size()) {
        const ssize_t written = pwrite(m_fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (written <= 0) {
            return false;
        }
        done += size_t(written);
    }
    return true;
}

bool MemoryFile::Resize(uint64_t size)
{
    return m_fd >= 0 && ftruncate(m_fd, off_t(size)) == 0;
}
