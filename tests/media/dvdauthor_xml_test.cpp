// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvdauthor_xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "media/dvdauthor_runner.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The layout both XML tests start from. Format, aspect and language keep the struct's defaults,
// and the ampersand in the stream's path makes the escaping visible.
DvdTitleLayout Layout()
{
    DvdTitleLayout layout;
    layout.programStream = "/dvd/tape & co.dvd.mpg";
    layout.palettePath = "/dvd/tape.dvd.rgb";
    // Frame numbers, not seconds: at 25 frames a second, 100 is 4 s and 4512 is 180.48 s, written
    // 0:03:00.480000.
    layout.chapterStarts = {0, 100, 4512};
    layout.hasSubpictures = true;
    return layout;
}

}  // namespace

TEST(DvdauthorXml, OneTitleWithChaptersPaletteAndTheStreamShown)
{
    const std::string xml = DvdauthorXml(Layout(), "/dvd/tape.dvd");
    EXPECT_THAT(xml, HasSubstr("<dvdauthor dest=\"/dvd/tape.dvd\">"));
    EXPECT_THAT(xml, HasSubstr("<video format=\"pal\" aspect=\"4:3\"/>"));
    EXPECT_THAT(xml, HasSubstr("<subpicture/>"));
    EXPECT_THAT(xml, HasSubstr("<pgc palette=\"/dvd/tape.dvd.rgb\">"));
    // 64 is the bit that switches subpicture display on, added to stream number 0.
    EXPECT_THAT(xml, HasSubstr("<pre>subtitle=64;</pre>"));
    EXPECT_THAT(xml, HasSubstr("<vob file=\"/dvd/tape &amp; co.dvd.mpg\" chapters=\""
                               "0:00:00.000000,0:00:04.000000,0:03:00.480000\"/>"));
}

TEST(DvdauthorXml, OptionsOfTheDisc)
{
    // One change to the base layout, with a piece of XML that must then appear and one that must
    // not.
    struct Row {
        const char* name;
        void (*change)(DvdTitleLayout&);
        const char* present;
        const char* absent;
    };
    // A language is written when it is two small letters; "deu" and "DE" fall back to the plain
    // element without lang.
    const Row rows[] = {
        {"SubtitlesOff", [](DvdTitleLayout& l) { l.subpicturesShown = false; }, "<pgc palette",
         "<pre>"},
        {"Language", [](DvdTitleLayout& l) { l.language = "de"; }, "<subpicture lang=\"de\"/>",
         "<subpicture/>"},
        {"LanguageOfThreeLetters", [](DvdTitleLayout& l) { l.language = "deu"; }, "<subpicture/>",
         "lang="},
        {"LanguageInCapitals", [](DvdTitleLayout& l) { l.language = "DE"; }, "<subpicture/>",
         "lang="},
        {"NoSubpictures", [](DvdTitleLayout& l) { l.hasSubpictures = false; }, "<pgc>",
         "subpicture"},
        {"NtscWide",
         [](DvdTitleLayout& l) {
             l.pal = false;
             l.wide = true;
         },
         "<video format=\"ntsc\" aspect=\"16:9\" widescreen=\"nopanscan\"/>", "format=\"pal"},
    };
    for (const Row& row : rows) {
        // A fresh layout for each row, so that changes do not add up.
        DvdTitleLayout layout = Layout();
        row.change(layout);
        const std::string xml = DvdauthorXml(layout, "/dvd/tape.dvd");
        EXPECT_THAT(xml, HasSubstr(row.present)) << row.name;
        EXPECT_THAT(xml, Not(HasSubstr(row.absent))) << row.name;
    }
}

// An NTSC frame lasts 1001/30000 s, so frame 1 rounds to 33367 microseconds and frame 30000 is
// exactly 1001 s, or 16:41.
TEST(DvdauthorXml, ChapterTimesAreExactToTheMicrosecond)
{
    EXPECT_EQ(ChapterTime(0, true), "0:00:00.000000");
    EXPECT_EQ(ChapterTime(90000, true), "1:00:00.000000");
    EXPECT_EQ(ChapterTime(1, false), "0:00:00.033367");
    EXPECT_EQ(ChapterTime(30000, false), "0:16:41.000000");
}

TEST(DvdauthorXml, PaletteFileAndVolumeName)
{
    // The entries not set stay zero and still get their line: 16 lines of six hex digits.
    DvdPalette palette{};
    palette[0] = 0x0000FF;
    palette[15] = 0xAB12CD;
    const std::string text = PaletteFileText(palette);
    EXPECT_EQ(text.substr(0, 7), "0000ff\n");
    EXPECT_EQ(text.substr(text.size() - 7), "ab12cd\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
    EXPECT_EQ(DiscVolumeName("tape 1.day-2"), "TAPE_1_DAY_2");
    // The space and the two UTF-8 bytes of the umlaut each become an underscore, hence three.
    EXPECT_EQ(DiscVolumeName("Ferien \xC3\xBC"), "FERIEN___");
    EXPECT_EQ(DiscVolumeName(""), "DVD");
    // Names are cut at 32 characters, the length of an ISO 9660 volume identifier.
    EXPECT_EQ(DiscVolumeName(std::string(40, 'a')), std::string(32, 'A'));
}
