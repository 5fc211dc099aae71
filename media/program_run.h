// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>
#include <vector>

// How a run of another program ended.
enum class ProgramEnd {
    Done,     // exit status 0
    Missing,  // the program is not installed (not on PATH)
    Failed,   // it could not be started, or it ended with another status or a signal
    Stopped,  // running was cleared; the program was ended
};

struct ProgramResult {
    ProgramEnd end = ProgramEnd::Failed;
    std::string lastLine;  // the last line it wrote that was not empty
};

// Runs arguments[0], found on PATH, with the arguments as they stand (no
// shell), its standard input from /dev/null and its standard output and
// error into logPath, which is removed afterwards; environment entries
// ("NAME=value") are added to this process's own. While it runs, running is
// looked at ten times a second; when cleared, the program is sent SIGTERM
// and waited for.
ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, const std::string& logPath,
                         const std::atomic<int>* running);
