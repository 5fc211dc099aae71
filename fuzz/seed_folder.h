// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// The folder of one target's seed corpus; every seed is a file named after
// what it holds.
class SeedFolder {
public:
    SeedFolder(const std::filesystem::path& corpusRoot, std::string_view target);
    bool Store(std::string_view name, std::span<const uint8_t> bytes);
    bool ok() const { return m_ok; }

private:
    std::filesystem::path m_folder;
    bool m_ok = true;
};

// Each writes the seeds of its target; false when one could not be made.
bool MakeClipSeeds(SeedFolder& seeds);
bool MakeRawDvSeeds(SeedFolder& seeds);
bool MakeMatroskaSeeds(SeedFolder& seeds);
bool MakeFrameExtentSeeds(SeedFolder& seeds);
bool MakePictureSeeds(SeedFolder& seeds);
bool MakeSubpictureSeeds(SeedFolder& seeds);
bool MakeSettingsSeeds(SeedFolder& seeds);
