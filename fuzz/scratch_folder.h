// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// A folder of its own for the files an entry writes, in memory (/dev/shm)
// where the machine has it, removed with everything in it at exit.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
