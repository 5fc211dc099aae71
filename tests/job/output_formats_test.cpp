// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_formats.h"

#include <gtest/gtest.h>

TEST(OutputFormats, ListsParseToTheirBits)
{
    struct Row {
        const char* list;
        std::optional<int32_t> formats;
    };
    const Row rows[] = {
        {"sst", kFormatSst},
        {"spumux", kFormatSpumux},
        {"vtt,srt", kFormatSrt | kFormatVtt},
        {"sst,spumux,srt,vtt", kAllFormats},
        {"chapters,dvd,iso", kSceneFormats},
        {"iso", kFormatIso},
        {"srt,srt", kFormatSrt},
        {"", std::nullopt},
        {"sst,", std::nullopt},
        {",sst", std::nullopt},
        {"SST", std::nullopt},
        {"bmp", std::nullopt},
        {"sst spumux", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ParseFormatList(row.list), row.formats) << '"' << row.list << '"';
    }
}

TEST(OutputFormats, StoredValuesOutsideTheBitsMeanTheScriptAlone)
{
    for (const int32_t stored : {0, -1, 128, 255, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(EffectiveFormats(stored), kFormatSst) << stored;
    }
    for (int32_t stored = 1; stored <= kKnownFormats; ++stored) {
        const int32_t expected = (stored & kFormatIso) ? stored | kFormatDvd : stored;
        EXPECT_EQ(EffectiveFormats(stored), expected) << stored;
    }
}

TEST(OutputFormats, TextNamesTheChosenOutputsInTheirOrder)
{
    EXPECT_EQ(FormatListText(kFormatVtt | kFormatSst), "sst,vtt");
    EXPECT_EQ(FormatListText(kAllFormats), "sst,spumux,srt,vtt");
    EXPECT_EQ(FormatListText(kKnownFormats), "sst,spumux,srt,vtt,chapters,dvd,iso");
    EXPECT_EQ(FormatListText(0), "");
}
