// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

// Conditions a child process runs under, to meet faults that cannot be made
// for the test process itself: a full disk, or file permissions that hold
// (root, as which CI runs the tests, may write any file).
struct ChildConditions {
    // RLIMIT_FSIZE: a write that would take a file past this many bytes fails
    // with EFBIG, as on a full disk. SIGXFSZ is ignored, so the process lives.
    std::optional<rlim_t> fileSizeLimit;
    // Run as the unprivileged user "nobody" when the tests run as root.
    bool withoutRoot = false;
};

struct ChildResult {
    bool started = false;     // false: the conditions could not be set up
    int exitStatus = -1;      // when it exited
    int signal = 0;           // when a signal ended it
    std::string output;       // standard output and error together

    bool exited(int status) const { return started && signal == 0 && exitStatus == status; }
};

// Runs body in a forked child under conditions; its answer is the exit
// status. The child is a copy of the test process: it runs one thread only.
ChildResult RunInChild(const ChildConditions& conditions, const std::function<int()>& body);

// Runs a program (argv[0] is a path) in a child under conditions, collecting
// its standard output and error together.
ChildResult RunProgramInChild(const ChildConditions& conditions,
                              const std::vector<std::string>& argv);

// "exit status 1", "signal 6 (Aborted)" or "not started", for messages.
std::string Describe(const ChildResult& result);
