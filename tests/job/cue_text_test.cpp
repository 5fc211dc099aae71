// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/cue_text.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CueText, TimesFromFrameNumbers)
{
    struct Row {
        const char* name;
        uint32_t frame;
        double rate;
        std::string spumux, srt, vtt;
    };
    const double ntsc = 30000.0 / 1001.0;
    const Row rows[] = {
        {"start", 0, 25, "00:00:00.00", "00:00:00,000", "00:00:00.000"},
        {"PAL second 4", 100, 25, "00:00:04.00", "00:00:04,000", "00:00:04.000"},
        {"PAL odd frame", 101, 25, "00:00:04.04", "00:00:04,040", "00:00:04.040"},
        // 1001 / 30000 s = 33.3667 ms per frame.
        {"NTSC frame 1", 1, ntsc, "00:00:00.03", "00:00:00,033", "00:00:00.033"},
        {"NTSC frame 2", 2, ntsc, "00:00:00.07", "00:00:00,067", "00:00:00.067"},
        {"PAL past an hour", 25 * 3725 + 3, 25, "01:02:05.12", "01:02:05,120", "01:02:05.120"},
        {"no rate", 100, 0, "00:00:00.00", "00:00:00,000", "00:00:00.000"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SpumuxTime(FrameHundredths(row.frame, row.rate)), row.spumux) << row.name;
        EXPECT_EQ(SrtTime(FrameMilliseconds(row.frame, row.rate)), row.srt) << row.name;
        EXPECT_EQ(VttTime(FrameMilliseconds(row.frame, row.rate)), row.vtt) << row.name;
    }
}

// Milliseconds are frame-exact at 29.97 frames a second over a long tape,
// hundredths within half a frame.
TEST(CueText, NtscTimesStayOnTheirFrames)
{
    const double rate = 30000.0 / 1001.0;
    for (uint32_t frame = 0; frame < 4 * 3600 * 30; frame += 7) {
        const double ms = static_cast<double>(FrameMilliseconds(frame, rate));
        ASSERT_EQ(std::lround(ms * rate / 1000), frame) << frame;
        const double hundredths = static_cast<double>(FrameHundredths(frame, rate));
        ASSERT_LE(std::fabs(hundredths / 100 - frame / rate), 0.5 / rate) << frame;
    }
}

TEST(CueText, CaptionLinesAreWhatTheSubpictureShows)
{
    struct Row {
        const char* name;
        std::string caption;
        std::vector<std::string> lines;
    };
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
    EXPECT_EQ(BreakTimingArrows("a-->b--->c"), "a-- >b--- >c");
    EXPECT_EQ(BreakTimingArrows("a->b"), "a->b");
    EXPECT_EQ(EscapeXmlAttribute("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d'");
}

TEST(CueText, WebVttCueSettingsCarryPlaceAndAlignment)
{
    EXPECT_EQ(VttCueSettings(0.08, 0.75, 0), "position:8% line:75% align:left");
    EXPECT_EQ(VttCueSettings(0.5, 0.1234, 1), "position:50% line:12.34% align:center");
    EXPECT_EQ(VttCueSettings(0.925, 1, 2), "position:92.5% line:100% align:right");
    EXPECT_EQ(VttCueSettings(0.5, 0.5, 3), "position:50% line:50% align:right");
    EXPECT_EQ(VttCueSettings(-1, 7, 0), "position:0% line:100% align:left");
    EXPECT_EQ(VttCueSettings(NAN, 0.000001, 0), "position:0% line:0% align:left");
}
