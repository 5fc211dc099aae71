// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a chosen script file puts the job's output: the folder of its full
// path and its name without the extension. The script itself is always
// written as "<folder>/<pattern>.sst", the bitmaps beside it.
struct TargetPath {
    std::string folder;   // no trailing separator; empty for the root folder
    std::string pattern;  // may be empty (a name such as ".sst")
};

// Makes chosen a full path (against the current folder, "." and ".."
// removed, links left alone), cuts it before the separator in front of the
// file name, and drops the name's last dot and what follows it. None when
// chosen is empty or names a folder (ends in a separator).
std::optional<TargetPath> TargetFromScriptPath(std::string_view chosen);
