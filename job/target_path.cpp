// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/target_path.h"

#include <filesystem>
#include <system_error>

// Turns the path the user chose into an absolute, normalised one and splits its text at the last
// '/': "out/../tape.v1.sst" chosen in /home/a gives folder "/home/a" and pattern "tape.v1".
std::optional<TargetPath> TargetFromScriptPath(std::string_view chosen)
{
    if (chosen.empty() || chosen.back() == '/') {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path full =
        std::filesystem::absolute(std::filesystem::path(chosen), error).lexically_normal();
    if (error) {
        return std::nullopt;
    }
    const std::string text = full.string();
    const size_t separator = text.rfind('/');
    // A path such as "/a/b/.." passes the first test but normalises to "/a/", which leaves no file
    // name.
    if (separator == std::string::npos || separator + 1 == text.size()) {
        return std::nullopt;
    }
    TargetPath target;
    target.folder = text.substr(0, separator);
    target.pattern = text.substr(separator + 1);
    if (const size_t dot = target.pattern.rfind('.'); dot != std::string::npos) {
        target.pattern.erase(dot);
    }
    return target;
}
