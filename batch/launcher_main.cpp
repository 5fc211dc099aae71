// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch as the user starts it: a program of a few instructions that
// blocks the stop signals and runs the command itself in its place.
//
// The command links Qt, fontconfig and ICU, which the dynamic loader takes
// milliseconds to map and initialise before main runs; a Ctrl-C or SIGTERM in
// that time would end the process by the signal's default action, before the
// command could take it. This program links the C library alone, so its main
// runs within a fraction of a millisecond of the start, and the mask it sets
// survives execv, as do the signals that are pending: the command, once its
// own main runs, takes those as it takes every later one (StopSignals).
// Before it runs the command, it asks the kernel for the pages the loader
// will read of the command and its libraries (loader_prefetch.h).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "batch/loader_prefetch.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// As StopSignals does: a signal the parent ignores (nohup) stays ignored and
// is never blocked, so that it stays ignored in the programs the command
// starts too.
void BlockStopSignals()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : kStopSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_IGN) {
            sigaddset(&blocked, signal);
        }
    }
    ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
}

// The command lies at ORLECTO_BATCH_PROGRAM relative to this program's folder
// (../libexec/orlecto/orlecto-batch where both are installed and in the build
// tree alike). False when the path cannot be had.
bool CommandPath(char (&path)[PATH_MAX])
{
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    char* folderEnd = std::strrchr(path, '/');
    if (folderEnd == nullptr) {
        errno = ENOENT;
        return false;
    }
    const size_t folderLength = static_cast<size_t>(folderEnd - path) + 1;
    const size_t relativeLength = std::strlen(ORLECTO_BATCH_PROGRAM);
    if (folderLength + relativeLength >= sizeof path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(folderEnd + 1, ORLECTO_BATCH_PROGRAM, relativeLength + 1);
    return true;
}

}  // namespace

int main(int, char** argv)
{
    BlockStopSignals();
    char path[PATH_MAX];
    if (!CommandPath(path)) {
        std::fprintf(stderr, "orlecto-batch: cannot find the command: %s\n", std::strerror(errno));
        return 1;
    }
    PrefetchLoaderPages(path);
    ::execv(path, argv);
    std::fprintf(stderr, "orlecto-batch: cannot run '%s': %s\n", path, std::strerror(errno));
    return 1;
}
