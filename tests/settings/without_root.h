// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/fixtures/unprivileged_user.h"

// Runs check where file permissions hold: in a child process that has given
// up root when the tests run as root (root may read and write any file), else
// right here. None when root could not be given up, or when the user without
// root cannot read and write mustReach (a checkout in a private folder).
inline std::optional<bool> RunWithoutRoot(const std::function<bool()>& check,
                                          const std::string& mustReach = {})
{
    if (geteuid() != 0) {
        return check();
    }
    const pid_t child = fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        using fixtures::kNobody;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
            (!mustReach.empty() && access(mustReach.c_str(), R_OK | W_OK) != 0)) {
            _exit(2);
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}
