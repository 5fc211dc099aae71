// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/error_box.h"
#include "platform/output_file.h"

namespace {

static_assert(sizeof(off_t) == 8, "positions must be 64-bit");

int openRetrying(const std::string& path, int flags)
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Keeps fd when it is a file that accept says may be used; otherwise closes
// it and answers -1 with errno set to why.
int keepIf(int fd, bool (*accept)(const struct stat&), int refusal)
{
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !accept(info)) {
        const int error = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : refusal;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The reader jumps between frame heads and index chunks.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    return fd;
}

// Only a regular file is read as one: a fifo or a device has no size and no
// positions, and reading one could wait for ever.
bool regularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

}  // namespace

BinaryFile::~BinaryFile()
{
    Close();
}

bool BinaryFile::OpenExisting(std::string_view path, Access access)
{
    Close();
    if (path.empty()) {
        return failed(ENOENT);
    }
    // O_NONBLOCK: opening a fifo with no writer must not hang; it is refused
    // as soon as it is open. A regular file ignores the flag.
    const int fd = openRetrying(
        std::string(path), (access == Access::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY);
    m_fd = fd < 0 ? -1 : keepIf(fd, regularFile, kErrorNotRegularFile);
    if (!IsOpen()) {
        return failed(errno);
    }
    m_path = path;
    m_lastError = 0;
    return true;
}

bool BinaryFile::Create(std::string_view path)
{
    Close();
    if (path.empty()) {
        return failed(ENOENT);
    }
    m_fd = OpenOutputFile(std::string(path));
    if (!IsOpen()) {
        return failed(errno);
    }
    m_path = path;
    m_lastError = 0;
    return true;
}

bool BinaryFile::failed(int error)
{
    m_lastError = error;
    return false;
}

void BinaryFile::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_path.clear();
}

bool BinaryFile::StillNamedBy(std::string_view path) const
{
    struct stat open {};
    struct stat named {};
    return m_fd >= 0 && ::fstat(m_fd, &open) == 0 && open.st_nlink > 0 &&
           ::lstat(std::string(path).c_str(), &named) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

uint64_t BinaryFile::Size() const
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_size < 0) {
        return 0;
    }
    return static_cast<uint64_t>(info.st_size);
}

int64_t BinaryFile::Seek(int64_t distance, Origin origin)
{
    if (m_fd < 0) {
        return -1;
    }
    const int whence = origin == Origin::Begin     ? SEEK_SET
                       : origin == Origin::Current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t position = ::lseek(m_fd, static_cast<off_t>(distance), whence);
    return position < 0 ? -1 : static_cast<int64_t>(position);
}

bool BinaryFile::Read(void* destination, uint32_t count)
{
    if (m_fd < 0) {
        return false;
    }
    auto* bytes = static_cast<char*>(destination);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return failed(got < 0 ? errno : 0);  // error or end of file before count bytes
        }
        done += static_cast<uint32_t>(got);
    }
    return true;
}

bool BinaryFile::ReadAt(uint64_t position, void* destination, uint32_t count)
{
    if (m_fd < 0 || position > static_cast<uint64_t>(INT64_MAX) - count) {
        return false;
    }
    auto* bytes = static_cast<char*>(destination);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(m_fd, bytes + done, count - done, static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return failed(got < 0 ? errno : 0);
        }
        done += static_cast<uint32_t>(got);
    }
    return true;
}

// posix_fadvise(WILLNEED) queues the reads of the pages and returns; a disk
// that serves many requests at once (every SSD) then reads a window of
// frame heads in about the time of one.
void BinaryFile::Prefetch(uint64_t position, uint64_t count) const
{
    // A count of 0 would ask for the whole rest of the file.
    if (m_fd < 0 || count == 0 || position > static_cast<uint64_t>(INT64_MAX) ||
        count > static_cast<uint64_t>(INT64_MAX) - position) {
        return;
    }
    ::posix_fadvise(m_fd, static_cast<off_t>(position), static_cast<off_t>(count),
                    POSIX_FADV_WILLNEED);
}

bool BinaryFile::Write(const void* source, uint32_t count)
{
    if (m_fd < 0) {
        return failed(EBADF);
    }
    const off_t start = ::lseek(m_fd, 0, SEEK_CUR);
    const uint64_t sizeBefore = Size();
    const auto* bytes = static_cast<const char*>(source);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(m_fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write that takes no byte and sets no error number has met
            // the end of the room on the device.
            const int error = put < 0 ? errno : ENOSPC;
            undoPartialAppend(start, sizeBefore, done);
            return failed(error);  // disk full, file-size limit, I/O error
        }
        done += static_cast<uint32_t>(put);
    }
    return true;
}

bool BinaryFile::Truncate(uint64_t size)
{
    if (m_fd < 0 || size > static_cast<uint64_t>(INT64_MAX)) {
        return false;
    }
    return ::ftruncate(m_fd, static_cast<off_t>(size)) == 0 &&
           ::lseek(m_fd, static_cast<off_t>(size), SEEK_SET) >= 0;
}

// A full disk or a file-size limit lets a write through in part. When the
// write was appending, cutting the file back to where it began keeps the
// transfer all-or-nothing: the script then ends with its last whole line, not
// with half of the next one.
void BinaryFile::undoPartialAppend(int64_t start, uint64_t sizeBefore, uint32_t written)
{
    if (written == 0 || start < 0 || static_cast<uint64_t>(start) < sizeBefore) {
        return;  // nothing was written, or bytes of the file were overwritten
    }
    if (::ftruncate(m_fd, static_cast<off_t>(start)) == 0) {
        ::lseek(m_fd, static_cast<off_t>(start), SEEK_SET);
    }
}
