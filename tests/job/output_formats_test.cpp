// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_formats.h"

#include <gtest/gtest.h>

// Checks the conversions around the chosen outputs: a typed list to bits, a stored number to bits
// a run can use, and bits back to text. The table of outputs ties them together, since each row's
// own bit is what the parsed, stored and printed values are made of.
TEST(OutputFormats, ListsParseToTheirBits)
{
    struct Row {
        const char* list;
        std::optional<int32_t> formats;
    };
    // Order and repeats in a list make no difference. An empty item, a wrong case, a space or an
    // unknown name rejects the whole list.
    const Row rows[] = {
        {"sst", kFormatSst},
        {"spumux", kFormatSpumux},
        {"vtt,srt", kFormatSrt | kFormatVtt},
        {"sst,spumux,srt,vtt", kAllFormats},
        {"chapters,dvd,iso,mkv,mp4", kSceneFormats},
        {"iso", kFormatIso},
        {"mp4,sst", kFormatSst | kFormatMp4},
        {"srt,srt", kFormatSrt},
        {"", std::nullopt},
        {"sst,", std::nullopt},
        {",sst", std::nullopt},
        {"SST", std::nullopt},
        {"bmp", std::nullopt},
        {"sst spumux", std::nullopt},
        {"sst,mkv", kFormatSst | kFormatMkv},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ParseFormatList(row.list), row.formats) << '"' << row.list << '"';
    }
}

TEST(OutputFormats, StoredValuesWithABitOfNoWrittenOutputMeanTheScriptAlone)
{
    // 512 and above are no output's bits.
    for (const int32_t stored : {0, -1, 512, 512 | 2, 1 << 30, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(EffectiveFormats(stored), kFormatSst) << stored;
    }
    // Every choice of written outputs, each its own subset of their bits.
    for (int32_t stored = kWrittenFormats; stored > 0; stored = (stored - 1) & kWrittenFormats) {
        // The loop's step goes to the next smaller subset: for a mask of 5 it visits 5, 4 and 1.
        // ISO brings the DVD bit along here, while parsing "iso" does not add it.
        const int32_t expected = (stored & kFormatIso) ? stored | kFormatDvd : stored;
        EXPECT_EQ(EffectiveFormats(stored), expected) << stored;
    }
}

TEST(OutputFormats, EveryRowHasABitOfItsOwn)
{
    int32_t seen = 0;
    for (const OutputFormat& format : kOutputFormats) {
        EXPECT_EQ(format.bit & (format.bit - 1), 0) << format.name << " has one bit";
        EXPECT_EQ(seen & format.bit, 0) << format.name << " shares its bit";
        // Compares addresses, so the lookup must return the table's own row.
        EXPECT_EQ(OutputFormatOf(format.bit), &format) << format.name;
        seen |= format.bit;
    }
    // Nine outputs fill the nine low bits, which makes 512 the first bit of no output.
    EXPECT_EQ(seen, 0x1ff) << "sst, spumux, srt, vtt, chapters, dvd, iso, mkv, mp4";
}

TEST(OutputFormats, TextNamesTheChosenOutputsInTheirOrder)
{
    EXPECT_EQ(FormatListText(kFormatVtt | kFormatSst), "sst,vtt");
    EXPECT_EQ(FormatListText(kAllFormats), "sst,spumux,srt,vtt");
    EXPECT_EQ(FormatListText(kWrittenFormats), "sst,spumux,srt,vtt,chapters,dvd,iso,mkv,mp4");
    // Text for no output is empty, which ParseFormatList refuses.
    EXPECT_EQ(FormatListText(0), "");
}
