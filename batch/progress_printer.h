// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

// The width in columns of the terminal on fd; 80 when fd is no terminal or
// the terminal does not say.
size_t TerminalColumns(int fd);

// The one status line on standard error while the job runs. It is drawn only
// on a terminal (a log file gets no carriage-return litter), and error boxes
// from the job's thread clear it before they print, so the two never mix.
class ProgressPrinter {
public:
    explicit ProgressPrinter(bool enabled) : m_enabled(enabled) {}

    void show(const std::string& line);
    void clear();
    // Prints "Error! <text>" on a line of its own.
    void printErrorBox(const std::string& text);

private:
    void clearLocked();

    std::mutex m_mutex;
    bool m_enabled;
    bool m_shown = false;
};
