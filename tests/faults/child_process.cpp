// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/fixtures/unprivileged_user.h"

namespace {

using fixtures::kNobody;
// Reserved as the answer for conditions that could not be met. Wait turns it into "not started",
// so a body or program that itself ends with 125 is reported the same way.
constexpr int kConditionsFailed = 125;

// In the child, before the body runs: false when a condition could not be met.
bool EnterConditions(const ChildConditions& conditions)
{
    if (conditions.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);  // inherited across exec
        // Soft and hard limit are both set, so a child without root cannot raise it again. Pipes
        // are not subject to it, so captured output still gets through.
        const rlimit limit{*conditions.fileSizeLimit, *conditions.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return false;
        }
    }
    if (conditions.withoutRoot && geteuid() == 0) {
        // The order matters: groups and group id can only be changed while still root, and setuid
        // gives that up for good.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            return false;
        }
    }
    return true;
}

ChildResult Wait(pid_t child, std::string output)
{
    ChildResult result;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) {
        return result;
    }
    result.output = std::move(output);
    // The output is kept here although started stays false, whereas a failed waitpid above drops
    // it.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kConditionsFailed) {
        return result;
    }
    result.started = true;
    if (WIFSIGNALED(status)) {
        // exitStatus keeps its -1 here, and signal stays 0 in the other branch, so only one of
        // them is ever set.
        result.signal = WTERMSIG(status);
    } else {
        result.exitStatus = WEXITSTATUS(status);
    }
    return result;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that every write end is closed. A read error also ends the loop, and the text
        // read so far is returned.
        if (got <= 0) {
            return text;
        }
        text.append(buffer, size_t(got));
    }
}

// Forks; the child sends its standard output and error into a pipe, enters
// the conditions and runs childMain, whose answer is its exit status.
ChildResult Spawn(const ChildConditions& conditions, const std::function<int()>& childMain)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[1]);
        const int status = EnterConditions(conditions) ? childMain() : kConditionsFailed;
        // _exit does not flush stdio, so text still buffered for the pipe would be lost without
        // these two calls. It also keeps exit handlers and static destructors copied from the test
        // process from running in the child.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    // While the parent holds a write end, ReadAll would never see the end of the output.
    close(pipeEnds[1]);
    // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
    // would never exit if the parent were already in waitpid.
    std::string output = ReadAll(pipeEnds[0]);
    close(pipeEnds[0]);
    return Wait(child, std::move(output));
}

}  // namespace

ChildResult RunInChild(const ChildConditions& conditions, const std::function<int()>& body)
{
    return Spawn(conditions, body);
}

ChildResult RunProgramInChild(const ChildConditions& conditions,
                              const std::vector<std::string>& argv)
{
    return Spawn(conditions, [&argv] {
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        // Returns only on failure. A program that cannot be run therefore counts as started, with
        // exit status 127. argv must hold at least the path, since args[0] is otherwise the
        // closing null.
        execv(args[0], args.data());
        return 127;
    });
}

std::string Describe(const ChildResult& result)
{
    if (!result.started) {
        return "not started";
    }
    if (result.signal != 0) {
        return "signal " + std::to_string(result.signal) + " (" + strsignal(result.signal) + ")";
    }
    return "exit status " + std::to_string(result.exitStatus);
}
