// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/loader_prefetch.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kMaxFiles = 256;               // the command loads 45, its media module 180
constexpr size_t kMaxListBytes = 64 * 1024;  // the lists take 2 and 7 KB
constexpr size_t kHeadBytes = 4096;          // the ELF and program headers lead the file
constexpr uint64_t kMaxFetchBytes = uint64_t{1} << 30;
// The linker puts the code that runs as a library is loaded and unloaded
// (.init, the PLT, the constructors and destructors of .text.startup and
// .text.exit) at the start of the code segment; most of the command's
// libraries run nothing else at its start.
constexpr uint64_t kStartupCodeBytes = 128 * 1024;
constexpr unsigned char kNativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;

// The files whose pages are asked for, closed when it goes.
class OpenFiles {
public:
    OpenFiles() = default;
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;
    ~OpenFiles()
    {
        for (int i = 0; i < m_count; ++i) {
            ::close(m_fds[i]);
        }
    }

    // Opens path and asks at once for its head, which the second pass reads.
    void Add(const char* path)
    {
        if (m_count == kMaxFiles || path[0] != '/') {
            return;
        }
        // Non-blocking: a fifo in a library's place must not hold the start.
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        ::posix_fadvise(fd, 0, kHeadBytes, POSIX_FADV_WILLNEED);
        m_fds[m_count++] = fd;
    }

    int count() const { return m_count; }
    int operator[](int i) const { return m_fds[i]; }

private:
    int m_fds[kMaxFiles] = {};
    int m_count = 0;
};

void FetchRange(int fd, uint64_t offset, uint64_t size)
{
    if (offset > kMaxFetchBytes || size > kMaxFetchBytes || size == 0) {
        return;
    }
    const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    const uint64_t start = offset - offset % page;
    ::posix_fadvise(fd, static_cast<off_t>(start), static_cast<off_t>(offset + size - start),
                    POSIX_FADV_WILLNEED);
}

// Asks for the loader's segments of the file whose first `length` bytes are
// head: the first loadable one, every writable one, and the start of the
// first executable one.
void FetchLoaderSegments(int fd, const unsigned char* head, size_t length)
{
    ElfW(Ehdr) header;
    if (length < sizeof header) {
        return;
    }
    std::memcpy(&header, head, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != kNativeClass || header.e_phentsize != sizeof(ElfW(Phdr)) ||
        header.e_phoff > length ||
        header.e_phnum > (length - header.e_phoff) / sizeof(ElfW(Phdr))) {
        return;
    }
    bool first = true;
    bool codeSeen = false;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, head + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type != PT_LOAD) {
            continue;
        }
        if (first || (segment.p_flags & PF_W) != 0) {
            FetchRange(fd, segment.p_offset, segment.p_filesz);
        } else if ((segment.p_flags & PF_X) != 0 && !codeSeen) {
            FetchRange(fd, segment.p_offset, std::min(segment.p_filesz, kStartupCodeBytes));
            codeSeen = true;
        }
        first = false;
    }
}

// Opens the loaded file and every absolute path of its list.
void OpenListed(const char* loadedPath, OpenFiles& files)
{
    files.Add(loadedPath);
    char listPath[PATH_MAX];
    static constexpr char kSuffix[] = ".libraries";
    const size_t length = std::strlen(loadedPath);
    if (length + sizeof kSuffix > sizeof listPath) {
        return;
    }
    std::memcpy(listPath, loadedPath, length);
    std::memcpy(listPath + length, kSuffix, sizeof kSuffix);
    const int fd = ::open(listPath, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return;
    }
    char list[kMaxListBytes + 1];
    const ssize_t got = ::read(fd, list, kMaxListBytes);
    ::close(fd);
    if (got <= 0) {
        return;
    }
    list[got] = '\0';
    for (char* line = list; *line != '\0';) {
        char* end = std::strchr(line, '\n');
        if (end != nullptr) {
            *end = '\0';
        }
        files.Add(line);
        if (end == nullptr) {
            break;
        }
        line = end + 1;
    }
}

}  // namespace

void PrefetchLoaderPages(const char* loadedPath)
{
    OpenFiles files;
    OpenListed(loadedPath, files);
    // The heads were asked for together, so these reads wait for about one
    // round trip in all rather than one each.
    unsigned char head[kHeadBytes];
    for (int i = 0; i < files.count(); ++i) {
        const ssize_t got = ::pread(files[i], head, sizeof head, 0);
        if (got > 0) {
            FetchLoaderSegments(files[i], head, static_cast<size_t>(got));
        }
    }
}
