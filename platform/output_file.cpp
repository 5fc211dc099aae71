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

// Whether fd is a file the program may cut and write, and if not why.
int RefusalOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return errno;
    }
    return OutputNameRefusal(info);
}

}  // namespace

// No O_TRUNC at the open: a device would take it as an order. The file is cut
// only once it is known to be a regular file.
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
    int refusal = RefusalOf(fd);
    if (refusal == 0 && ::ftruncate(fd, 0) != 0) {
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
