// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_store.h"

#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <vector>

#include "settings_file_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Bytes = std::vector<uint8_t>;

using StoreTest = SettingsFileTest;

// Tests the functions that read and write single named values in the settings file. Reads answer
// with the caller's fallback, or with nullopt for byte blocks, when a value is missing, of another
// kind or too large. The state shared between calls is the file itself and the environment that
// locates it, so tests plant or inspect the raw file text alongside the calls. Keys such as "step"
// or "df02" merely serve as names here.
TEST_F(StoreTest, FirstReadCreatesAnEmptyFileAndItsFolder)
{
    m_path = m_folder.filePath(QStringLiteral("Brenmo/deeper/Orlecto.conf"));
    // SetUp has already published the old path, so the variable must be set again. Two folder
    // levels are missing and have to be created by the first read.
    qputenv("ORLECTO_SETTINGS", m_path.toUtf8());

    EXPECT_EQ(readIntValue("step", 7), 7);
    EXPECT_EQ(readTextValue("df02", 29, "none"), "none");
    EXPECT_EQ(readBinaryValue("x", 8), std::nullopt);

    const QFileInfo file(m_path);
    EXPECT_TRUE(file.isFile());
    // The reads above hand back their fallbacks without storing them.
    EXPECT_EQ(file.size(), 0);
}

TEST_F(StoreTest, WithoutOverrideTheFileIsPerUserUnderTheConfigFolder)
{
    // The override from SetUp takes precedence, so it has to go before the per-user path can be
    // seen.
    qunsetenv("ORLECTO_SETTINGS");
    // The environment belongs to the whole process. Both variables are kept so that later tests
    // find them as they were.
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");

    qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("xdg")).toUtf8());
    EXPECT_EQ(settingsFilePath(), m_folder.filePath(QStringLiteral("xdg/Brenmo/Orlecto.conf")));
    writeIntValue("scale", 0);
    // The fallback differs from the stored 0, so a read that missed the file would return 1.
    EXPECT_EQ(readIntValue("scale", 1), 0);
    EXPECT_TRUE(QFileInfo(m_folder.filePath(QStringLiteral("xdg/Brenmo/Orlecto.conf"))).isFile());

    // With this variable unset, the path falls back to .config under the home folder.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", m_folder.filePath(QStringLiteral("home")).toUtf8());
    EXPECT_EQ(settingsFilePath(),
              m_folder.filePath(QStringLiteral("home/.config/Brenmo/Orlecto.conf")));

    qputenv("HOME", savedHome);
    // A null array means the variable was not set at all, while an empty one means it was set to
    // nothing. Writing an empty value back in the first case would change the environment.
    if (savedXdg.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", savedXdg);
    }
}

TEST_F(StoreTest, IntegersReadBackExactly)
{
    // The two extremes show that the full 32-bit range survives. The fallback 12345 is not among
    // the values, so it cannot pass for a successful read.
    for (const int32_t value : {0, 1, -1, -32, INT32_MIN, INT32_MAX}) {
        writeIntValue("step", value);
        EXPECT_EQ(readIntValue("step", 12345), value);
    }
}

struct TextCase {
    const char* name;
    std::string text;
    friend void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }
};

class TextRoundTrip : public SettingsFileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextRoundTrip, ReadsBackExactly)
{
    writeTextValue("df02", GetParam().text);
    // The capacity of 100 exceeds every row's text, which leaves only the encoding under test. A
    // stored empty text must come back empty and not as the fallback.
    EXPECT_EQ(readTextValue("df02", 100, "fallback"), GetParam().text);
}

// Most rows hold characters that mean something in an ini file: a comma separates list items, a
// leading @ introduces a typed value, and quotes and backslashes belong to the escaping. Outer
// spaces would be trimmed if they were not quoted, and digits alone must still read back as text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    ::testing::Values(TextCase{"Plain", "dddd d MMMM yyyy"}, TextCase{"Empty", ""},
                      TextCase{"QuotedLiterals", "HH':'mm':'ss"},
                      TextCase{"LeadingAndTrailingSpaces", "  d MMM  "},
                      TextCase{"SingleSpace", " "}, TextCase{"IniPunctuation", "d, MMMM; yy = [x]"},
                      TextCase{"LeadingAt", "@ByteArray(not bytes)"},
                      TextCase{"QuotesAndBackslashes", "\"d\" \\ 'M'"},
                      TextCase{"LeadingHashAndSemicolon", "#d ;M"},
                      TextCase{"Cyrillic", "d MMMM yyyy 'г.'"}, TextCase{"LineFeed", "dd\nMM"},
                      TextCase{"Digits", "2002"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TextIsCutAtItsFirstNul)
{
    // The explicit length of 5 carries the NUL and the letters behind it into the call; a view
    // built from the literal alone would end after "dd".
    writeTextValue("df02", std::string_view("dd\0MM", 5));
    EXPECT_EQ(readTextValue("df02", 29, "fallback"), "dd");
}

TEST_F(StoreTest, ByteBlocksReadBackExactly)
{
    Bytes everyByte(256);
    for (size_t i = 0; i < everyByte.size(); ++i) {
        everyByte[i] = static_cast<uint8_t>(i);
    }
    // Includes the closing bracket that ends the written @ByteArray form, a backslash, a line feed
    // and a zero byte. The empty block must read back as an empty block, which is different from
    // nullopt.
    for (const Bytes& block : {Bytes{}, Bytes{0}, Bytes{')', '\\', '\n', 0, 0xFF}, everyByte}) {
        writeBinaryValue("font", block);
        EXPECT_EQ(readBinaryValue("font", 256), block);
    }
}

struct IntegerCase {
    const char* name;
    std::function<void()> store;
    int32_t expected;
    friend void PrintTo(const IntegerCase& row, std::ostream* os) { *os << row.name; }
};

class IntegerKindRules : public SettingsFileTest,
                         public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerKindRules, ReadAsInteger)
{
    GetParam().store();
    EXPECT_EQ(readIntValue("step", -99), GetParam().expected);
}

// Must equal the literal that ReadAsInteger passes as its fallback, since rows expecting this
// constant state that the stored value was refused.
const int32_t kFallback = -99;

// A byte block counts as an integer only when it has exactly four bytes. Three, eight, or a text
// are refused and not padded, cut or converted.
INSTANTIATE_TEST_SUITE_P(
    Stored, IntegerKindRules,
    ::testing::Values(IntegerCase{"FourByteBlockIsLittleEndianInteger",
                                  [] {
                                      // The lowest byte comes first, so 78 56 34 12 reads as
                                      // 0x12345678.
                                      writeBinaryValue("step", Bytes{0x78, 0x56, 0x34, 0x12});
                                  },
                                  0x12345678},
                      IntegerCase{"FourByteBlockOfOnes",
                                  [] {
                                      writeBinaryValue("step", Bytes{0xFF, 0xFF, 0xFF, 0xFF});
                                  },
                                  -1},
                      IntegerCase{"EightByteBlockIsNoInteger",
                                  [] { writeBinaryValue("step", Bytes(8, 1)); }, kFallback},
                      IntegerCase{"ThreeByteBlockIsNoInteger",
                                  [] { writeBinaryValue("step", Bytes(3, 1)); }, kFallback},
                      IntegerCase{"FourCharacterTextIsNoInteger",
                                  [] { writeTextValue("step", "abc"); }, kFallback},
                      IntegerCase{"MissingValue", [] { writeIntValue("lines", 1); }, kFallback},
                      IntegerCase{"DeletedValue",
                                  [] {
                                      // Stored first so that the deletion has something to remove.
                                      writeIntValue("step", 2);
                                      deleteValue("step");
                                  },
                                  kFallback}),
    [](const auto& info) { return std::string(info.param.name); });

struct HandEditCase {
    const char* name;
    const char* line;
    int32_t expected;
    friend void PrintTo(const HandEditCase& row, std::ostream* os) { *os << row.name; }
};

class HandEditedInteger : public SettingsFileTest,
                          public ::testing::WithParamInterface<HandEditCase> {};

TEST_P(HandEditedInteger, ReadAsInteger)
{
    // Writes the line directly, bypassing writeIntValue, so the reader meets forms that it would
    // not produce itself.
    writeFile(QByteArray("[General]\n") + GetParam().line + "\n");
    EXPECT_EQ(readIntValue("step", kFallback), GetParam().expected);
}

// Unsigned values up to 32 bits keep their bit pattern: 4294967295 is 0xFFFFFFFF and reads as -1,
// while one more needs a 33rd bit and gives the fallback. Key names are case-sensitive, so STEP
// does not answer for step.
INSTANTIATE_TEST_SUITE_P(
    Lines, HandEditedInteger,
    ::testing::Values(HandEditCase{"Decimal", "step=12", 12},
                      HandEditCase{"Negative", "step=-40", -40},
                      HandEditCase{"HighestUnsignedKeepsItsBits", "step=4294967295", -1},
                      HandEditCase{"BeyondThirtyTwoBits", "step=4294967296", kFallback},
                      HandEditCase{"BelowThirtyTwoBits", "step=-2147483649", kFallback},
                      HandEditCase{"Fraction", "step=1.5", kFallback},
                      HandEditCase{"Word", "step=two", kFallback},
                      HandEditCase{"Empty", "step=", kFallback},
                      HandEditCase{"List", "step=1,2", kFallback},
                      HandEditCase{"ByteForm", "step=@ByteArray(\\x2\\0\\0\\0)", 2},
                      HandEditCase{"OtherCase", "STEP=2", kFallback}),
    [](const auto& info) { return std::string(info.param.name); });

struct CapacityCase {
    const char* name;
    std::string text;
    size_t maxChars;
    bool fits;
    friend void PrintTo(const CapacityCase& row, std::ostream* os) { *os << row.name; }
};

class TextCapacity : public SettingsFileTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(TextCapacity, LongerTextReadsAsFallback)
{
    writeTextValue("df02", GetParam().text);
    // Text beyond the capacity is refused as a whole; "abcd" with room for three gives the
    // fallback and not "abc".
    EXPECT_EQ(readTextValue("df02", GetParam().maxChars, "fallback"),
              GetParam().fits ? GetParam().text : "fallback");
}

// Three umlauts take six bytes in UTF-8 yet fit a capacity of three, because characters are
// counted.
INSTANTIATE_TEST_SUITE_P(Texts, TextCapacity,
                         ::testing::Values(CapacityCase{"AsLongAsCapacity", "abc", 3, true},
                                           CapacityCase{"OneBeyondCapacity", "abcd", 3, false},
                                           CapacityCase{"EmptyInNoRoom", "", 0, true},
                                           CapacityCase{"CharactersNotBytesCount", "äöü", 3, true},
                                           CapacityCase{"OneCharacterBeyond", "äöüß", 3, false},
                                           CapacityCase{"TwentyNine", std::string(29, 'd'), 29,
                                                        true},
                                           CapacityCase{"Thirty", std::string(30, 'd'), 29, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ValuesOfAnotherKindReadAsMissing)
{
    // These bytes are all letters and would pass as text, but the stored kind decides.
    writeBinaryValue("font", Bytes{'a', 'b', 'c'});
    writeIntValue("step", 2);
    writeTextValue("df02", "abc");

    EXPECT_EQ(readTextValue("font", 29, "fallback"), "fallback");
    // Room for 60 bytes is ample, so nullopt here comes from the kind and not from the size.
    EXPECT_EQ(readBinaryValue("step", 60), std::nullopt);
    EXPECT_EQ(readBinaryValue("df02", 60), std::nullopt);
}

TEST_F(StoreTest, ByteBlockLargerThanAskedForReadsAsMissing)
{
    const Bytes eight{1, 2, 3, 4, 5, 6, 7, 8};
    writeBinaryValue("x", eight);

    EXPECT_EQ(readBinaryValue("x", 8), eight);
    // One byte short of the block's length gives nothing, not the first seven bytes.
    EXPECT_EQ(readBinaryValue("x", 7), std::nullopt);
    EXPECT_EQ(readBinaryValue("x", 60), eight) << "a shorter block answers the bytes it has";
    EXPECT_EQ(readBinaryValue("y", 8), std::nullopt);
}

TEST_F(StoreTest, DeleteRemovesOnlyItsValue)
{
    writeIntValue("step", 2);
    writeIntValue("lines", 1);
    deleteValue("step");

    EXPECT_EQ(readIntValue("step", kFallback), kFallback);
    EXPECT_EQ(readIntValue("lines", kFallback), 1);
    // Checks the raw text as well, because reading the fallback alone would not rule out a
    // leftover entry with an unusable value.
    EXPECT_THAT(fileText(), Not(HasSubstr("step")));
}

TEST_F(StoreTest, DeletingAMissingValueLeavesTheFileUntouched)
{
    // The comment and the spaces around the equals sign would not survive a rewrite, so identical
    // bytes show that the file was not written again.
    const QByteArray handWritten("; kept as the user wrote it\n[General]\nlines = 1\n");
    writeFile(handWritten);
    deleteValue("step");
    EXPECT_EQ(fileBytes(), handWritten);
}

TEST_F(StoreTest, EveryWriteReachesTheFileAtOnceAndEveryReadSeesTheFile)
{
    writeIntValue("step", 1);
    // Looks at the file itself and not through readIntValue, which could hide a write that was
    // still held in memory.
    EXPECT_THAT(fileText(), HasSubstr("step=1\n"));

    writeFile("[General]\nstep=2\n");
    EXPECT_EQ(readIntValue("step", kFallback), 2);
    // Both contents have the same length and follow closely on each other, so a cache that noticed
    // changes by file size would return the old 2.
    writeFile("[General]\nstep=1\n");
    EXPECT_EQ(readIntValue("step", kFallback), 1);
}

TEST_F(StoreTest, FileIsReadableIniText)
{
    writeIntValue("step", -2);
    writeTextValue("df02", "d MMMM yyyy 'г.'");
    writeTextValue("df03", "d, MMMM");
    writeBinaryValue("x", Bytes{0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0xB4, 0x3F});

    // Entries come out sorted by key and not in the order of writing. The comma forces quotes,
    // Cyrillic stays readable, and bytes that are printable characters appear as such: 0x7B is {,
    // 0x47 is G, 0x7A is z and 0x3F is a question mark.
    EXPECT_EQ(fileText(),
              "[General]\n"
              "df02=d MMMM yyyy 'г.'\n"
              "df03=\"d, MMMM\"\n"
              "step=-2\n"
              "x=@ByteArray({\\x14\\xaeG\\xe1z\\xb4?)\n");
}

TEST_F(StoreTest, WritesKeepWhatElseTheFileHolds)
{
    // The second section belongs to none of the settings read here. Writing step must carry it
    // over along with the existing lines entry.
    writeFile("[General]\nlines=1\n\n[Elsewhere]\nkept=yes\n");
    writeIntValue("step", 2);

    EXPECT_THAT(fileText(), HasSubstr("[Elsewhere]\nkept=yes\n"));
    EXPECT_EQ(readIntValue("lines", kFallback), 1);
}

}  // namespace
