// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/scratch_folder.h"

#include <cstdlib>
#include <string>

// Makes a uniquely named folder and removes it with the object; when creation fails, the path
// stays empty.
ScratchFolder::ScratchFolder()
{
    std::error_code error;
    const std::filesystem::path shm("/dev/shm");
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    // mkdtemp replaces the six X characters in place, so pattern becomes the real name.
    std::string pattern = (base / "orlecto-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        m_path = pattern;
    }
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}
