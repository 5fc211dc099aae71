// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/cue_text.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the functions that turn cue times, caption text and placement into the text of the
// spumux, SubRip and WebVTT lists. The tests share no state and need no order. Where a test walks
// a table, it compares the whole result and appends the row's name, so a failure tells which input
// broke.
TEST(CueText, TimeForms)
{
    struct Row {
        const char* name;
        int64_t hundredths, milliseconds;
        std::string spumux, srt, vtt;
    };
    // Both counts of a row give the same moment: 372512 hundredths are 3725.12 s, which is 3600 +
    // 120 + 5.12. A time below zero is written as zero, without a sign.
    const Row rows[] = {
        {"start", 0, 0, "00:00:00.00", "00:00:00,000", "00:00:00.000"},
        {"fractions", 404, 4040, "00:00:04.04", "00:00:04,040", "00:00:04.040"},
        {"past an hour", 372512, 3725120, "01:02:05.12", "01:02:05,120", "01:02:05.120"},
        {"below zero", -1, -1, "00:00:00.00", "00:00:00,000", "00:00:00.000"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SpumuxTime(row.hundredths), row.spumux) << row.name;
        EXPECT_EQ(SrtTime(row.milliseconds), row.srt) << row.name;
        EXPECT_EQ(VttTime(row.milliseconds), row.vtt) << row.name;
    }
}

TEST(CueText, CaptionLinesAreWhatTheSubpictureShows)
{
    struct Row {
        const char* name;
        std::string caption;
        std::vector<std::string> lines;
    };
    // Lines with only blanks vanish, yet spaces inside a line stay. A doubled ampersand yields
    // one, and a single one is dropped.
    const Row rows[] = {
        {"two lines", "14:45:30\n15.08.03", {"14:45:30", "15.08.03"}},
        {"one line", "14:45:30   15.08.03", {"14:45:30   15.08.03"}},
        {"empty", "", {}},
        {"blank parts", "  \n\t", {}},
        {"empty first line", "\n15.08.03", {"15.08.03"}},
        {"carriage returns break too", "a\r\nb\rc", {"a", "b", "c"}},
        {"prefix characters", "Tom && Jerry &x", {"Tom & Jerry x"}},
        {"a lone ampersand shows nothing", "&", {}},
        {"UTF-8 kept", "15 \xd0\xb0\xd0\xb2\xd0\xb3.", {"15 \xd0\xb0\xd0\xb2\xd0\xb3."}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CaptionLines(row.caption), row.lines) << row.name;
    }
}

TEST(CueText, EscapesForEachFormat)
{
    EXPECT_EQ(EscapeVtt("a<b>&c-->d"), "a&lt;b&gt;&amp;c--&gt;d");
    // The space goes before the closing bracket once two or more hyphens precede it; one hyphen is
    // no timing arrow.
    EXPECT_EQ(BreakTimingArrows("a-->b--->c"), "a-- >b--- >c");
    EXPECT_EQ(BreakTimingArrows("a->b"), "a->b");
    // The apostrophe stays as it is, so the attribute must be put in double quotes.
    EXPECT_EQ(EscapeXmlAttribute("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d'");
}

TEST(CueText, SubRipMarkupIsBrokenUp)
{
    const std::string z = "\xe2\x80\x8b";  // U+200B, which no player draws
    struct Row {
        const char* name;
        std::string line, written;
    };
    // A backslash already before a brace gets its own U+200B, which keeps it from pairing with the
    // backslash added to an opening brace.
    const Row rows[] = {
        {"plain text", "14:28:05 15.08.03", "14:28:05 15.08.03"},
        {"a tag", "14h<28>", "14h<" + z + "28>"},
        {"a closing tag", "<b>x</b>", "<" + z + "b>x<" + z + "/b>"},
        {"an override block", "{\\b1}x", "\\{" + z + "\\b1}x"},
        {"a style of another format", "{Y:i}x", "\\{" + z + "Y:i}x"},
        {"libass breaks and hard space", "a\\Nb\\nc\\hd",
         "a\\" + z + "Nb\\" + z + "nc\\" + z + "hd"},
        {"a backslash before braces", "\\}\\{", "\\" + z + "}\\" + z + "\\{" + z},
        {"other backslashes", "a\\b\\\\c\\", "a\\b\\\\c\\"},
        {"a closing brace alone", "a}b", "a}b"},
        {"what SubRip has no markup for", "a>b&c", "a>b&c"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ShowSrtMarkupAsText(row.line), row.written) << row.name;
    }
}

TEST(CueText, WebVttCueSettingsCarryPlaceAndAlignment)
{
    EXPECT_EQ(VttCueSettings(0.08, 0.75, 0), "position:8% line:75% align:left");
    EXPECT_EQ(VttCueSettings(0.5, 0.1234, 1), "position:50% line:12.34% align:center");
    EXPECT_EQ(VttCueSettings(0.925, 1, 2), "position:92.5% line:100% align:right");
    EXPECT_EQ(VttCueSettings(0.5, 0.5, 3), "position:50% line:50% align:right");
    // Fractions outside 0 to 1 are clamped, and NAN counts as 0.
    EXPECT_EQ(VttCueSettings(-1, 7, 0), "position:0% line:100% align:left");
    EXPECT_EQ(VttCueSettings(NAN, 0.000001, 0), "position:0% line:0% align:left");
}
