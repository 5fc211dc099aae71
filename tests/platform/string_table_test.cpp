// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/string_table.h"

#include <gtest/gtest.h>

// Pins the texts of the string table that other code and files depend on: the reader's error
// messages by their numbers, and the fixed lines of the script header.
TEST(StringTable, ReaderErrorTexts)
{
    const std::pair<int, std::string_view> expected[] = {
        {103, "This file is not RIFF AVI"}, {104, "This file not DV format"},
        {105, "AVI header read error"},     {106, "AVI stream header read error"},
        {107, "Index read error"},          {108, "Insufficient memory for this operation"},
        {109, "Frame read error"},          {111, "Frame position error"},
        {118, "Error!"},
    };
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(StringResource(id), text) << "string " << id;
    }
}

TEST(StringTable, ScriptHeaderKeepsItsFixedLines)
{
    const auto header = StringResource(kStringScriptHeader);
    EXPECT_TRUE(header.starts_with("st_format\t2\r\nSubTitle\tOrlecto_%s\r\n"));
    // The line breaks on both sides make this a whole line of exactly 61 signs; a longer or
    // shorter row would not match.
    EXPECT_NE(header.find("\r\n" + std::string(61, '#') + "\r\n"), std::string_view::npos);
    EXPECT_TRUE(header.ends_with("SP_NUMBER\tSTART\tEND\tFILE_MAME\r\n"));
}
