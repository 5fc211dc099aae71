// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module_folder.h"

#include <filesystem>
#include <system_error>

std::string GetModuleFolder()
{
    // The kernel's link to the executable stays right when the program was
    // started through a relative path or a symbolic link.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return {};
    }
    return program.parent_path().string();
}
