// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_box.h"

int OutputNameRefusal(const struct stat& info)
{
    if (S_ISREG(info.st_mode)) {
        return 0;
    }
    if (S_ISLNK(info.st_mode)) {
        return kErrorSymbolicLink;
    }
    return S_ISDIR(info.st_mode) ? EISDIR : kErrorNotRegularFile;
}

namespace {

// O_NOFOLLOW refuses a link at the name, dangling or not, with ELOOP, which
// is also the answer for a loop of links in the folders above it: only the
// name itself tells which.
int WhyNotOpened(const std::string& path, int error)
{
    struct stat info {};
    if (error == ELOOP && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        return kErrorSymbolicLink;
    }
    return error;
}

}  // namespace

// No O_TRUNC at the open: a device would take it as an order. The file is cut
// only once it is known to be a regular file, and only when it holds bytes:
// ext4 marks a file cut to nothing to be written out at its close (for
// programs that replace a file by rewriting it), which for every new
// subpicture would cost a disk request at once.
int OpenOutputFile(const std::string& path)
{
    int fd;
    do {
        fd = ::open(path.c_str(),
                    O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        errno = WhyNotOpened(path, errno);
        return -1;
    }
    struct stat info {};
    int refusal = ::fstat(fd, &info) != 0 ? errno : OutputNameRefusal(info);
    if (refusal == 0 && info.st_size > 0 && ::ftruncate(fd, 0) != 0) {
        refusal = errno;
    }
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

void RemoveOutputFile(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::unlink(path.c_str());
    }
}
