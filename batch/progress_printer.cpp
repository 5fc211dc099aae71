// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/progress_printer.h"

#include <sys/ioctl.h>

#include <cstdio>

#include "platform/error_box.h"

// Keeps one status line on standard error, redrawn in place, with a mutex around each drawing and
// erasing and m_shown telling whether there is a line to erase. A disabled printer never sets
// m_shown, so clearing it writes nothing.
size_t TerminalColumns(int fd)
{
    constexpr size_t kUsualColumns = 80;
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return kUsualColumns;
    }
    return size.ws_col;
}

void ProgressPrinter::show(const std::string& line)
{
    if (!m_enabled) {
        return;
    }
    std::lock_guard lock(m_mutex);
    // Carriage return, the line, then erase whatever a longer line left.
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    std::fflush(stderr);
    m_shown = true;
}

void ProgressPrinter::clear()
{
    std::lock_guard lock(m_mutex);
    clearLocked();
}

void ProgressPrinter::printErrorBox(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    clearLocked();
    PrintErrorBoxToStderr(0, text);
}

// The caller must hold m_mutex already; it is not recursive, so locking here would deadlock.
void ProgressPrinter::clearLocked()
{
    if (m_shown) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        m_shown = false;
    }
}
