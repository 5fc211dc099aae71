// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "settings/settings_bytes.h"
#include "settings/settings_store.h"
#include "settings_file_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Bytes = std::vector<uint8_t>;
using Pictures = std::array<std::string, kPictureSlots>;

using RecordTest = SettingsFileTest;

// Tests the settings record over its whole life: construction loads the stored values or their
// defaults, and destruction saves them. Many tests therefore keep a record in an inner block, let
// it end, and then look at the file or construct a second record as the restarted program would.
// Values are also planted in the file beforehand to see how loading treats gaps, overlong pictures
// and damaged entries. This helper compares field by field so that a failure names the value that
// differs.
void ExpectSameValues(const SettingsValues& actual, const SettingsValues& expected)
{
    EXPECT_EQ(actual.source, expected.source);
    EXPECT_EQ(actual.targetdir, expected.targetdir);
    EXPECT_EQ(actual.pattern, expected.pattern);
    EXPECT_EQ(actual.step, expected.step);
    EXPECT_EQ(actual.datelist, expected.datelist);
    EXPECT_EQ(actual.timelist, expected.timelist);
    EXPECT_EQ(actual.datecount, expected.datecount);
    EXPECT_EQ(actual.timecount, expected.timecount);
    EXPECT_EQ(actual.timeup, expected.timeup);
    EXPECT_EQ(actual.lines, expected.lines);
    EXPECT_EQ(actual.timeformat, expected.timeformat);
    EXPECT_EQ(actual.dateformat, expected.dateformat);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    // Comparing the encoded blocks checks exactly the bytes that the settings file would hold for
    // the font.
    EXPECT_EQ(EncodeLogFont(actual.font), EncodeLogFont(expected.font));
    EXPECT_EQ(actual.align, expected.align);
    EXPECT_EQ(actual.drawoutline, expected.drawoutline);
    EXPECT_EQ(actual.color1, expected.color1);
    EXPECT_EQ(actual.color2, expected.color2);
    EXPECT_EQ(actual.contrast1, expected.contrast1);
    EXPECT_EQ(actual.contrast2, expected.contrast2);
    EXPECT_EQ(actual.follow, expected.follow);
    EXPECT_EQ(actual.formats, expected.formats);
    EXPECT_EQ(actual.scenegap, expected.scenegap);
    EXPECT_EQ(actual.dvdsubon, expected.dvdsubon);
    EXPECT_EQ(actual.dvdlanguage, expected.dvdlanguage);
    EXPECT_EQ(actual.mkvsubon, expected.mkvsubon);
    EXPECT_EQ(actual.mp4crf, expected.mp4crf);
}

TEST_F(RecordTest, FirstStartHoldsTheDefaultsAndCreatesTheFile)
{
    const Settings settings;

    EXPECT_TRUE(QFileInfo(m_path).isFile());
    // Slot 0 is a single space and slot 1 the built-in picture. The remaining slots are empty, and
    // the count of 2 covers just these two.
    EXPECT_EQ(settings.datelist, (Pictures{" ", "dd.MM.yy"}));
    EXPECT_EQ(settings.timelist, (Pictures{" ", "HH':'mm':'ss"}));
    EXPECT_EQ(settings.datecount, 2u);
    EXPECT_EQ(settings.timecount, 2u);
    EXPECT_EQ(settings.step, 0);
    EXPECT_EQ(settings.timeup, 1);
    EXPECT_EQ(settings.lines, 2);
    EXPECT_EQ(settings.timeformat, 1u);
    EXPECT_EQ(settings.dateformat, 1u);
    EXPECT_EQ(settings.x, 0.08);
    EXPECT_EQ(settings.y, 0.75);
    EXPECT_EQ(settings.font.lfHeight, -32);
    EXPECT_EQ(settings.font.lfWeight, 400);
    EXPECT_EQ(settings.font.lfQuality, kNonAntialiasedQuality);
    EXPECT_STREQ(settings.font.lfFaceName, "Arial");
    EXPECT_EQ(settings.align, 0);
    EXPECT_EQ(settings.drawoutline, 1);
    EXPECT_EQ(settings.color1, 3);
    EXPECT_EQ(settings.color2, 2);
    EXPECT_EQ(settings.contrast1, 10);
    EXPECT_EQ(settings.contrast2, 10);
    EXPECT_EQ(settings.follow, 1);
    EXPECT_EQ(settings.formats, 1);
    EXPECT_EQ(settings.mkvsubon, 0);
    EXPECT_EQ(settings.mp4crf, 20);
    EXPECT_TRUE(settings.source.empty());
    EXPECT_FALSE(settings.clip.IsOpen());
}

TEST_F(RecordTest, DefaultFontHeightFollowsTheScreen)
{
    // The expected height is minus a third of the resolution, so 120 gives -40. Zero and negative
    // resolutions are treated as 96 and give -32.
    struct Case {
        int dotsPerInch;
        int32_t height;
    };
    for (const Case& c :
         {Case{96, -32}, Case{120, -40}, Case{144, -48}, Case{0, -32}, Case{-1, -32}}) {
        // The temporary record lives until the end of this whole statement and then saves its
        // font. The deletion has to follow it, or the next round would load this font instead of
        // deriving one from its own resolution.
        EXPECT_EQ(Settings(c.dotsPerInch).font.lfHeight, c.height)
            << c.dotsPerInch << " dots per inch";
        deleteValue("font");  // saved by the record's end
    }

    LOGFONTA stored = SettingsValues::DefaultCaptionFont(96);
    // -20 differs from the -40 that 120 dots per inch would give, so the result shows which source
    // was used.
    stored.lfHeight = -20;
    writeBinaryValue("font", EncodeLogFont(stored));
    EXPECT_EQ(Settings(120).font.lfHeight, -20) << "a stored font wins over the screen";
}

// Gives each persisted value something other than its default but still within its accepted range.
// A value that was not saved or not loaded would come back as its default and fail the comparison.
// Several sit on the edge of their range, such as colour 15 and contrast 0. The values that are
// not persisted are left alone here.
SettingsValues EveryValueChanged()
{
    SettingsValues values;
    values.step = 2;
    values.datelist = {" ", "dd.MM.yy", "dddd d MMMM yyyy", "d, MMM 'г.'"};
    // The count has to match the filled slots 0 to 3, because a restarted record counts the
    // pictures it finds.
    values.datecount = 4;
    values.timelist = {" ", "HH':'mm':'ss", "h:mm tt"};
    values.timecount = 3;
    values.timeup = 0;
    values.lines = 1;
    values.timeformat = 2;
    values.dateformat = 3;
    values.x = 0.5;
    // A third has no finite decimal or binary form. It survives exactly because the eight bytes of
    // the double are stored rather than a rounded text.
    values.y = 1.0 / 3.0;
    values.font.lfHeight = 27;
    values.font.lfWeight = 700;
    values.font.lfItalic = 1;
    values.font.lfPitchAndFamily = 0x22;
    // Copying at most 31 characters leaves the final zero byte in place as terminator. strncpy
    // also pads with zeros, so nothing of a longer earlier name could remain.
    std::strncpy(values.font.lfFaceName, "DejaVu Sans Mono", sizeof values.font.lfFaceName - 1);
    values.align = 2;
    values.drawoutline = 0;
    values.color1 = 15;
    values.color2 = 0;
    values.contrast1 = 0;
    values.contrast2 = 15;
    // Several format bits are combined, giving 46. Zero and 512 would not do here, since loading
    // replaces both with the default.
    values.formats = 14 | 32;
    values.scenegap = 0;
    values.dvdsubon = 0;
    values.dvdlanguage = "de";
    values.mkvsubon = 1;
    values.mp4crf = 51;
    return values;
}

TEST_F(RecordTest, EveryPersistedValueSurvivesARestart)
{
    const SettingsValues changed = EveryValueChanged();
    {
        Settings settings;
        // The cast selects the assignment of the base part, so all plain values are replaced in
        // one step while the record stays the same object and saves them when the block ends.
        static_cast<SettingsValues&>(settings) = changed;
        // These three and follow are not persisted. They are changed here so that any of them
        // leaking into the file would show up after the restart.
        settings.source = "/clips/tape1.avi";
        settings.targetdir = "/dvd";
        settings.pattern = "tape1";
        settings.follow = 0;
    }
    // Must be constructed after the block above has closed, because only then has the first record
    // been saved.
    const Settings restarted;

    SettingsValues expected = changed;
    expected.follow = 1;  // set at construction, never stored
    ExpectSameValues(restarted.values(), expected);
}

TEST_F(RecordTest, SavedFileHoldsEachValueInItsKind)
{
    {
        // Nothing is changed, so what the record saves on leaving the block is its defaults.
        const Settings settings;
    }

    EXPECT_EQ(readBinaryValue("x", 8), (Bytes{0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0xB4, 0x3F}));
    EXPECT_EQ(readBinaryValue("y", 8), (Bytes{0, 0, 0, 0, 0, 0, 0xE8, 0x3F}));
    const auto font = EncodeLogFont(SettingsValues::DefaultCaptionFont(96));
    EXPECT_EQ(readBinaryValue("font", 60), Bytes(font.begin(), font.end()));

    const std::string text = fileText();
    // The line feed at the end of the integer entries makes the match exact: "color1=3" alone
    // would also be found in "color1=30". Byte blocks are matched only by their opening, as their
    // contents were checked above.
    for (const char* line :
         {"[General]\n", "align=0\n", "color1=3\n", "color2=2\n", "contrast1=10\n",
          "contrast2=10\n", "dateformat=1\n", "drawoutline=1\n", "font=@ByteArray(",
          "formats=1\n", "lines=2\n",
          "step=0\n", "timeformat=1\n", "timeup=1\n", "x=@ByteArray(", "y=@ByteArray("}) {
        EXPECT_THAT(text, HasSubstr(line));
    }
    // Values newer than the first files are written only once changed.
    for (const char* absent : {"source", "targetdir", "pattern", "follow", "count", "df0", "tf0",
                               "dvdsubon", "mkvsubon", "mp4crf"}) {
        // Short fragments rule out whole families of names: "count" stands for both datecount and
        // timecount, and "df0" for every single-digit date picture. The built-in pictures are thus
        // not written either.
        EXPECT_THAT(text, Not(HasSubstr(absent)));
    }
}

// One row describes one picture list, so the same tests run for dates and for times. The pointers
// to members pick the list and its count out of whichever record a test has constructed.
struct PictureListCase {
    const char* name;
    const char* prefix;
    Pictures SettingsValues::*pictures;
    uint32_t SettingsValues::*count;
    const char* builtIn;
    // GoogleTest finds this function through the argument's type and prints the row's name;
    // without it the row would appear as raw bytes.
    friend void PrintTo(const PictureListCase& row, std::ostream* os) { *os << row.name; }
};

class PictureListTest : public SettingsFileTest,
                        public ::testing::WithParamInterface<PictureListCase> {
protected:
    std::string valueName(int n) const
    {
        // Pads to two digits, so 2 with the prefix "df" becomes "df02".
        return GetParam().prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
    }
    // The marker tells a missing picture from a stored empty one.
    std::string stored(int n) const { return readTextValue(valueName(n), 100, "<none>"); }
};

// Loading packs the pictures it finds into consecutive slots behind the two fixed ones: number 3
// goes to slot 2 and number 5 to slot 3. Saving then uses the slot numbers as names, so the file
// ends up with 02 and 03.
TEST_P(PictureListTest, GapsCloseAndSavingRenumbersFromTwo)
{
    writeTextValue(valueName(3), "third");
    writeTextValue(valueName(5), "fifth");
    writeTextValue(valueName(7), "seventh");
    {
        const Settings settings;
        EXPECT_EQ(settings.*GetParam().pictures,
                  (Pictures{" ", GetParam().builtIn, "third", "fifth"}));
        EXPECT_EQ(settings.*GetParam().count, 4u);
    }
    EXPECT_EQ(stored(2), "third");
    EXPECT_EQ(stored(3), "fifth");
    // The old 05 has to go as well. If it stayed, the next start would load "fifth" twice.
    for (int n = 4; n <= 6; ++n) {
        EXPECT_EQ(stored(n), "<none>") << valueName(n);
    }
    EXPECT_EQ(stored(7), "seventh") << "beyond the slots: never read, never deleted";
}

TEST_P(PictureListTest, AnEmptyListDeletesAndWritesNothing)
{
    writeTextValue(valueName(2), "stale");
    Settings settings;
    // Loading has picked up "stale" as a third picture. Setting the count back to 2 leaves only
    // the two fixed slots, which are not stored.
    settings.*GetParam().count = 2;
    // Saved explicitly because the record is still alive when the file is read below.
    settings.savePictureLists();

    EXPECT_EQ(stored(2), "<none>");
}

TEST_P(PictureListTest, SavingAtOnceStoresAtMostTheSlotsThereAre)
{
    Settings settings;
    Pictures& pictures = settings.*GetParam().pictures;
    // Fills all slots that can be stored, 2 to 6; the array has seven in all.
    for (int n = 2; n < kPictureSlots; ++n) {
        pictures[n] = "p" + std::to_string(n);
    }
    // A count far beyond the array. Saving has to stop at the last slot, otherwise it would read
    // past the end of the pictures.
    settings.*GetParam().count = 100;
    settings.savePictureLists();

    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(stored(n), "p" + std::to_string(n));
    }
    EXPECT_EQ(stored(7), "<none>");
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lists, PictureListTest,
                         ::testing::Values(PictureListCase{"Date", "df", &SettingsValues::datelist,
                                                           &SettingsValues::datecount, "dd.MM.yy"},
                                           PictureListCase{"Time", "tf", &SettingsValues::timelist,
                                                           &SettingsValues::timecount,
                                                           "HH':'mm':'ss"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureLengthCase {
    const char* name;
    std::string picture;
    bool survives;
    friend void PrintTo(const PictureLengthCase& row, std::ostream* os) { *os << row.name; }
};

class PictureLength : public SettingsFileTest,
                      public ::testing::WithParamInterface<PictureLengthCase> {};

// Sends one picture through saving and loading. The limit is 29 characters, and a longer picture
// is dropped as a whole instead of being cut: the count falls back to 2 and its slot is empty.
TEST_P(PictureLength, OnlyPicturesThatFitASlotSurviveARestart)
{
    {
        Settings settings;
        // Slot 2 is the first one behind the fixed pair. The count is raised along with it so that
        // saving includes the slot.
        settings.datelist[2] = GetParam().picture;
        settings.datecount = 3;
    }
    const Settings restarted;

    if (GetParam().survives) {
        EXPECT_EQ(restarted.datecount, 3u);
        EXPECT_EQ(restarted.datelist[2], GetParam().picture);
    } else {
        EXPECT_EQ(restarted.datecount, 2u);
        EXPECT_EQ(restarted.datelist[2], "");
    }
}

// The rows straddle the limit with 28, 29 and 30 characters. The Cyrillic picture also has 29
// characters but takes 35 bytes in UTF-8, which shows that characters are counted and not bytes.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureLength,
    ::testing::Values(PictureLengthCase{"TwentyEight", "dddd d MMMM yyyy '-' HH':'mm", true},
                      PictureLengthCase{"TwentyNine", "dddd d MMMM yyyy '-' HH':'mm.", true},
                      PictureLengthCase{"TwentyNineCharactersOfMoreBytes",
                                        "d MMMM yyyy 'года, в' HH 'ч.'", true},
                      PictureLengthCase{"Thirty", "dddd d MMMM yyyy '-' HH':'mm':", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds two callables instead of plain data, because rows store values of different kinds and each
// checks a different field.
struct StoredValueCase {
    const char* name;
    std::function<void()> store;
    std::function<void(const Settings&)> expect;
    friend void PrintTo(const StoredValueCase& row, std::ostream* os) { *os << row.name; }
};

class DamagedValue : public SettingsFileTest,
                     public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(DamagedValue, TakesItsDefaultWhileTheOthersLoad)
{
    // Serves as the control: 1 is valid but differs from the default 2, so a load that gave up on
    // everything after one bad value would be noticed.
    writeIntValue("lines", 1);
    // The value has to be in the file before the record is constructed, since loading happens
    // there.
    GetParam().store();
    const Settings settings;

    GetParam().expect(settings);
    EXPECT_EQ(settings.lines, 1);
}

// Yields a well-formed eight-byte block, so that for NaN, infinity or 2.0 it is the value that
// gets refused and not the length.
Bytes DoubleBlock(double value)
{
    const auto bytes = EncodeDouble(value);
    return Bytes(bytes.begin(), bytes.end());
}

// Most integer rows lie just outside the accepted range, for example 16 where colours end at 15,
// or 52 where mp4crf ends at 51. Others have the wrong kind or length. Each expects the field's
// own default, except the last row, where an index of 9 is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedValue,
    ::testing::Values(
        StoredValueCase{"ColourBeyondThePalette", [] { writeIntValue("color1", 16); },
                        [](const Settings& s) { EXPECT_EQ(s.color1, 3); }},
        StoredValueCase{"NegativeColour", [] { writeIntValue("color2", -1); },
                        [](const Settings& s) { EXPECT_EQ(s.color2, 2); }},
        StoredValueCase{"ContrastBeyondFifteen", [] { writeIntValue("contrast2", 99); },
                        [](const Settings& s) { EXPECT_EQ(s.contrast2, 10); }},
        StoredValueCase{"AlignBeyondRight", [] { writeIntValue("align", 3); },
                        [](const Settings& s) { EXPECT_EQ(s.align, 0); }},
        StoredValueCase{"FormatsWithoutAnyOutput", [] { writeIntValue("formats", 0); },
                        [](const Settings& s) { EXPECT_EQ(s.formats, 1); }},
        StoredValueCase{"FormatsOfNoOutput", [] { writeIntValue("formats", 512); },
                        [](const Settings& s) { EXPECT_EQ(s.formats, 1); }},
        StoredValueCase{"NegativeSceneGap", [] { writeIntValue("scenegap", -1); },
                        [](const Settings& s) { EXPECT_EQ(s.scenegap, 60); }},
        StoredValueCase{"DvdSubtitlesNeitherOnNorOff", [] { writeIntValue("dvdsubon", 2); },
                        [](const Settings& s) { EXPECT_EQ(s.dvdsubon, 1); }},
        StoredValueCase{"MatroskaSubtitlesNeitherOnNorOff", [] { writeIntValue("mkvsubon", -1); },
                        [](const Settings& s) { EXPECT_EQ(s.mkvsubon, 0); }},
        StoredValueCase{"Mp4QualityAboveTheWorst", [] { writeIntValue("mp4crf", 52); },
                        [](const Settings& s) { EXPECT_EQ(s.mp4crf, 20); }},
        StoredValueCase{"LanguageOfThreeLetters", [] { writeTextValue("dvdlanguage", "deu"); },
                        [](const Settings& s) { EXPECT_EQ(s.dvdlanguage, ""); }},
        StoredValueCase{"StepBeyondOneDay", [] { writeIntValue("step", 3); },
                        [](const Settings& s) { EXPECT_EQ(s.step, 0); }},
        StoredValueCase{"IntegerAsText", [] { writeTextValue("timeup", "zero"); },
                        [](const Settings& s) { EXPECT_EQ(s.timeup, 1); }},
        StoredValueCase{"FourByteX",
                        [] {
                            // Four bytes are the length of an integer block, but a coordinate
                            // needs exactly eight.
                            writeBinaryValue("x", Bytes{0, 0, 0, 0});
                        },
                        [](const Settings& s) { EXPECT_EQ(s.x, 0.08); }},
        StoredValueCase{"NineByteY", [] { writeBinaryValue("y", Bytes(9, 0)); },
                        [](const Settings& s) { EXPECT_EQ(s.y, 0.75); }},
        StoredValueCase{"XNotANumber", [] { writeBinaryValue("x", DoubleBlock(std::nan(""))); },
                        [](const Settings& s) { EXPECT_EQ(s.x, 0.08); }},
        StoredValueCase{"YBeyondTheFrame", [] { writeBinaryValue("y", DoubleBlock(2.0)); },
                        [](const Settings& s) { EXPECT_EQ(s.y, 0.75); }},
        StoredValueCase{
            "XInfinite",
            [] { writeBinaryValue("x", DoubleBlock(std::numeric_limits<double>::infinity())); },
            [](const Settings& s) { EXPECT_EQ(s.x, 0.08); }},
        StoredValueCase{
            "FontShortOfSixtyBytes", [] { writeBinaryValue("font", Bytes(59, 1)); },
            [](const Settings& s) { EXPECT_EQ(s.font, SettingsValues::DefaultCaptionFont(96)); }},
        StoredValueCase{
            "FontAsInteger", [] { writeIntValue("font", 5); },
            [](const Settings& s) { EXPECT_EQ(s.font, SettingsValues::DefaultCaptionFont(96)); }},
        StoredValueCase{"FormatIndexBeyondTheListIsKeptForItsUsersToClamp",
                        [] { writeIntValue("timeformat", 9); },
                        [](const Settings& s) { EXPECT_EQ(s.timeformat, 9u); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
