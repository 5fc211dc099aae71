// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPollEvery = std::chrono::milliseconds(100);

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& added)
{
    std::vector<std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        all.emplace_back(*entry);
    }
    all.insert(all.end(), added.begin(), added.end());
    return all;
}

std::string lastLineOf(const std::string& path)
{
    std::ifstream log(path);
    std::string line;
    std::string last;
    while (std::getline(log, line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            last = line;
        }
    }
    return last;
}

// The caller may block or catch the stop signals (the batch command waits
// for them on a thread of its own); the program must meet them as usual.
void startsClean(posix_spawnattr_t& attributes)
{
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// Waits for the child; ends it when running is cleared. Answers its status
// and whether it was stopped. A child that ended as running was cleared
// counts as stopped too: Ctrl-C reaches the whole terminal's process group,
// so the program may have died of it before it was asked to end.
std::pair<int, bool> waitFor(pid_t child, const std::atomic<int>* running)
{
    int status = 0;
    bool stopped = false;
    const std::atomic<int>* const watched = running;
    for (;;) {
        const pid_t ended = waitpid(child, &status, running != nullptr ? WNOHANG : 0);
        if (ended == child || (ended < 0 && errno != EINTR)) {
            return {status, stopped || (watched != nullptr && !*watched)};
        }
        if (running != nullptr && !*running && !stopped) {
            kill(child, SIGTERM);
            stopped = true;
            running = nullptr;  // from now on wait without polling
            continue;
        }
        if (running != nullptr) {
            std::this_thread::sleep_for(kPollEvery);
        }
    }
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, const std::string& logPath,
                         const std::atomic<int>* running)
{
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environmentWith(environment);
    const std::vector<char*> argv = pointers(argumentTexts);
    const std::vector<char*> envp = pointers(environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    startsClean(attributes);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        std::remove(logPath.c_str());
        return {spawned == ENOENT ? ProgramEnd::Missing : ProgramEnd::Failed, ""};
    }
    const auto [status, stopped] = waitFor(child, running);
    ProgramResult result{ProgramEnd::Failed, lastLineOf(logPath)};
    std::remove(logPath.c_str());
    if (stopped) {
        result.end = ProgramEnd::Stopped;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result.end = ProgramEnd::Done;
    }
    return result;
}
