// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/seed_folder.h"

#include <fstream>

// Creates one target's folder and writes seeds into it, gathering failures in a flag that callers
// can read once at the end.
SeedFolder::SeedFolder(const std::filesystem::path& corpusRoot, std::string_view target)
    : m_folder(corpusRoot / target)
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    m_ok = !error;
}

bool SeedFolder::Store(std::string_view name, std::span<const uint8_t> bytes)
{
    std::ofstream file(m_folder / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Failure sticks here, whereas the return value concerns this seed alone.
    m_ok = m_ok && file.good();
    return file.good();
}
