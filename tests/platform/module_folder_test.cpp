// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

// Checks that GetModuleFolder gives an absolute path without a trailing slash, and that the test
// program platform_tests lies in that folder.
TEST(ModuleFolder, IsTheAbsoluteFolderThatHoldsThisProgram)
{
    const std::filesystem::path folder = GetModuleFolder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_FALSE(folder.string().ends_with('/')) << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "platform_tests")) << folder;
}
