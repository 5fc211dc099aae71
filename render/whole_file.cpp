// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "settings/file_descriptor.h"

namespace {

// Read and write, as the program opens every file it writes: a FIFO opened
// for writing alone would wait for a reader.
int openForReplacing(const std::string& path)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(put));
    }
    return true;
}

// Only a regular file can be a truncated picture; a device or anything
// else standing at the path is not ours to delete.
void removeIfRegular(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::unlink(path.c_str());
    }
}

}  // namespace

// One open, one write and one close for a file that is written whole: the
// subpictures of a one-second step are thousands of such files. A close
// that fails counts as a failed write (a full disk on a network file system
// may only say so there).
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, int* reason)
{
    int error = ENOENT;
    if (!path.empty()) {
        FileDescriptor file(openForReplacing(path));
        if (!file.isOpen()) {
            error = errno;
        } else {
            const bool written = writeAll(file.get(), bytes);
            error = errno;
            const bool closed = file.close();
            if (written && closed) {
                return true;
            }
            if (written) {
                error = errno;
            }
            removeIfRegular(path);
        }
    }
    if (reason != nullptr) {
        *reason = error;
    }
    return false;
}
