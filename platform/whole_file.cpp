// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/output_file.h"

namespace {

// On a full disk write() stores what fits and then fails; each short write
// is retried until it fails outright. A write of nothing that makes no
// progress counts as an I/O error, so errno always says why.
bool WriteAll(int fd, std::span<const uint8_t> bytes)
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

// The rename is only durable once the folder's entry is on the disk too.
bool SyncFolder(const std::string& folder)
{
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

bool WriteNewFile(int fd, std::string_view bytes, mode_t mode)
{
    const std::span<const uint8_t> raw(reinterpret_cast<const uint8_t*>(bytes.data()),
                                       bytes.size());
    return WriteAll(fd, raw) && ::fchmod(fd, mode & 07777) == 0 && ::fsync(fd) == 0;
}

}  // namespace

// A close that fails counts as a failed write (a full disk on a network file
// system may only say so there).
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, int* reason)
{
    int error = ENOENT;
    if (!path.empty()) {
        FileDescriptor file(OpenOutputFile(path));
        if (!file.isOpen()) {
            error = errno;
        } else {
            const bool written = WriteAll(file.get(), bytes);
            error = errno;
            const bool closed = file.close();
            if (written && closed) {
                return true;
            }
            if (written) {
                error = errno;
            }
            RemoveOutputFile(path);
        }
    }
    if (reason != nullptr) {
        *reason = error;
    }
    return false;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode)
{
    const std::filesystem::path target(path);
    const std::string folder =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");
    // Hidden beside the file, named after it, so a leftover (a crash between
    // the steps) says what it was.
    std::string temporary = folder + "/." + target.filename().string() + ".XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    temporary = name.data();
    const bool written = WriteNewFile(file.get(), bytes, mode);
    if (!file.close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(folder);
}
