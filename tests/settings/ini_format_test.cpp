// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file in the form QSettings writes: files it wrote read the
// same, a save that changes nothing writes nothing, and a change gives the
// bytes QSettings would give; hand-written comments and sections stay.
#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_bytes.h"
#include "settings/settings_file.h"
#include "settings_file_fixture.h"
#include "without_root.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Texts whose escapes, quotes and prefixes QSettings handles each its own way.
const std::vector<std::string> kTrickyTexts = {
    "dddd d MMMM yyyy",
    "",
    " ",
    "  d MMM  ",
    "HH':'mm':'ss",
    "d, MMMM; yy = [x]",
    "@ByteArray(not bytes)",
    "@@x",
    "\"d\" \\ 'M'",
    "#d ;M",
    "d MMMM yyyy 'г.'",
    "dd\nMM\r\tyy",
    "\x01"
    "1a\x1f"
    "F",
    "del\x7f",
    "\xf0\x9f\x93\xbc tape",
    "2002",
};

// The counter is a size_t because a uint8_t would wrap to 0 after 255 and never reach 256.
Bytes EveryByte()
{
    Bytes bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = uint8_t(i);
    }
    return bytes;
}

// The second block puts characters that are also hex digits right after a zero byte, where a
// numeric escape could swallow them. The third holds the characters that delimit comments, quotes,
// escapes and the closing of @ByteArray(...), and ends in a space.
const std::vector<Bytes> kTrickyBlocks = {
    {},
    {0, '1', 'a', 0x7F, 0x80},
    {';', '"', '\\', ')', ' '},
    EveryByte(),
};

// The length is passed along because the blocks contain zero bytes, at which a plain C string
// would end.
QByteArray AsQByteArray(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Takes the text as UTF-8, so the Cyrillic letters and the emoji reach QSettings as characters,
// not as single bytes.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// One change of a value, made through QSettings or through our store.
struct Change {
    // A slash splits off a section: "Window/size" is size in [Window], while a name without one
    // belongs to [General].
    std::string name;
    std::variant<int32_t, std::string, Bytes, std::monostate> value;  // monostate: remove

    // The type held by the variant picks the QVariant type, and that decides the written form: a
    // QByteArray becomes @ByteArray(...), for example, while a number stands plain.
    void applyTo(QSettings& settings) const
    {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            settings.setValue(Q(name), *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            settings.setValue(Q(name), Q(*text));
        } else if (const auto* block = std::get_if<Bytes>(&value)) {
            settings.setValue(Q(name), AsQByteArray(*block));
        } else {
            settings.remove(Q(name));
        }
    }
    // Must treat each alternative as the overload above does; otherwise the two writers would make
    // different edits and comparing their bytes would prove nothing.
    void applyTo(SettingsFile& file) const
    {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            file.writeInt(name, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            file.writeText(name, *text);
        } else if (const auto* block = std::get_if<Bytes>(&value)) {
            file.writeBinary(name, *block);
        } else {
            file.remove(name);
        }
    }
};

// Builds the same list on each call, so a test can write one copy and check against another. It
// holds no removals.
std::vector<Change> EveryKindOfValue()
{
    std::vector<Change> changes;
    for (size_t i = 0; i < kTrickyTexts.size(); ++i) {
        // Counting from 10 keeps the numbers at two digits, text10 to text25, so sorting by name
        // keeps the order of the list.
        changes.push_back({"text" + std::to_string(10 + i), kTrickyTexts[i]});
    }
    for (size_t i = 0; i < kTrickyBlocks.size(); ++i) {
        changes.push_back({"block" + std::to_string(i), kTrickyBlocks[i]});
    }
    for (const int32_t number : {0, 7, -1, INT32_MIN, INT32_MAX}) {
        changes.push_back({"int" + std::to_string(number), number});
    }
    // Names need escapes of their own: QSettings writes the space as %20, the first letter of the
    // next name as %E4 and its second, above 0xFF, as %U4E00.
    changes.push_back({"name with spaces", 1});
    changes.push_back({"\xc3\xa4\xe4\xb8\x80", 2});
    return changes;
}

// Makes the same changes to the same starting bytes twice, once through QSettings and once through
// SettingsFile, so that tests can take the first result as the expected one.
class IniFormat : public SettingsFileTest {
protected:
    // The bytes QSettings writes for changes made to a file of content.
    QByteArray writtenByQSettings(const QByteArray& content, const std::vector<Change>& changes)
    {
        // A new number for each call gives every reference its own file; QSettings shares its
        // state between objects on one path, and an earlier call must not show through.
        const QString path = m_folder.filePath(QStringLiteral("reference%1.conf").arg(++m_files));
        writeFileAt(path, content);
        {
            // QSettings writes its changes out at the latest when destroyed, so this block has to
            // end before the bytes are read.
            QSettings settings(path, QSettings::IniFormat);
            for (const Change& change : changes) {
                change.applyTo(settings);
            }
        }
        return bytesAt(path);
    }
    // The bytes our store writes for the same.
    QByteArray writtenByStore(const QByteArray& content, const std::vector<Change>& changes)
    {
        writeFile(content);
        SettingsFile file(m_path.toStdString(), SettingsAccess::ReadWrite);
        EXPECT_TRUE(file.usable());
        for (const Change& change : changes) {
            change.applyTo(file);
        }
        // Has to be true even when the changes alter nothing and there is nothing to write.
        EXPECT_TRUE(file.save());
        return fileBytes();
    }

    // Returns void because the ASSERT macros leave the function with a plain return; the caller
    // carries on after a failure, which is still reported.
    static void writeFileAt(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A file that cannot be opened gives the same empty answer as an empty one.
    static QByteArray bytesAt(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int m_files = 0;
};

TEST_F(IniFormat, ReadsEveryValueQSettingsWrote)
{
    writeFile(writtenByQSettings({}, EveryKindOfValue()));
    const SettingsFile file(m_path.toStdString(), SettingsAccess::ReadOnly);
    ASSERT_TRUE(file.usable());

    for (const Change& change : EveryKindOfValue()) {
        if (const auto* number = std::get_if<int32_t>(&change.value)) {
            EXPECT_EQ(file.intValue(change.name), *number) << change.name;
        } else if (const auto* text = std::get_if<std::string>(&change.value)) {
            EXPECT_EQ(file.textValue(change.name, 1000), *text) << change.name;
        } else if (const auto* block = std::get_if<Bytes>(&change.value)) {
            EXPECT_EQ(file.binaryValue(change.name, 1000), *block) << change.name;
        }
    }
}

// The name is both the printed form and the suffix of the test's name, so it may hold only
// letters, digits and underscores and must be unique in its suite.
struct EditCase {
    const char* name;
    std::vector<Change> before;  // what QSettings wrote first
    std::vector<Change> changes;
    friend void PrintTo(const EditCase& row, std::ostream* os) { *os << row.name; }
};

class SameBytesAsQSettings : public IniFormat, public ::testing::WithParamInterface<EditCase> {};

// Both writers start from one file that QSettings wrote, so a difference can only come from the
// edit. Comparing as std::string lets a failure print as text.
TEST_P(SameBytesAsQSettings, ForTheSameChanges)
{
    const QByteArray start = writtenByQSettings({}, GetParam().before);
    EXPECT_EQ(writtenByStore(start, GetParam().changes).toStdString(),
              writtenByQSettings(start, GetParam().changes).toStdString());
}

const std::vector<Change> kStoredLook = {
    {"align", 0}, {"color1", 3}, {"df02", std::string("d, MMMM")},
    {"lines", 2}, {"step", 1},   {"x", Bytes{0x7B, 0x14, 0xAE, 0x47, 0xE1, 0x7A, 0xB4, 0x3F}},
};

// The same with a section of another program's after ours.
std::vector<Change> StoredLookAndWindow()
{
    std::vector<Change> changes = kStoredLook;
    changes.push_back({"Window/size", 4});
    return changes;
}

// NothingChanged sets values the file already has. Of the added names, contrast1 belongs between
// color1 and df02, y after x but still before [Window]; Zeta comes before align and zeta after x,
// as capitals have lower codes. ValueRemoved also removes df03, which was never there.
// GeneralAddedBeforeAnotherSection starts from a file without a [General] section.
// ValueOfAnotherKind turns a number into text and a block into a number, so the written form
// changes along with the value.
INSTANTIATE_TEST_SUITE_P(
    Edits, SameBytesAsQSettings,
    ::testing::Values(
        EditCase{"FreshFileOfEveryKind", {}, EveryKindOfValue()},
        EditCase{"NothingChanged", StoredLookAndWindow(), kStoredLook},
        EditCase{
            "ValueChanged", StoredLookAndWindow(), {{"step", 2}, {"df02", std::string("yyyy")}}},
        EditCase{
            "ValueAddedSortsIn", StoredLookAndWindow(), {{"contrast1", 10}, {"y", Bytes(8, 0)}}},
        EditCase{"ValueAddedFirstAndLast", kStoredLook, {{"Zeta", 1}, {"zeta", 2}}},
        EditCase{"ValueRemoved",
                 StoredLookAndWindow(),
                 {{"df02", std::monostate{}}, {"df03", std::monostate{}}}},
        EditCase{"GeneralAddedBeforeAnotherSection", {{"Window/size", 4}}, {{"step", 1}}},
        EditCase{"ValueOfAnotherKind", kStoredLook, {{"step", std::string("two")}, {"x", 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The record itself: loading a file QSettings wrote and saving it unchanged
// leaves the file byte for byte (it is not even written).
TEST_F(IniFormat, RecordLoadsAndSavesAFileQSettingsWroteUnchanged)
{
    std::vector<Change> stored = {
        {"step", 2},
        {"timeup", 0},
        {"lines", 1},
        {"timeformat", 2},
        {"dateformat", 3},
        {"align", 1},
        {"drawoutline", 0},
        {"color1", 15},
        {"color2", 0},
        {"contrast1", 0},
        {"contrast2", 15},
        {"formats", 6},
        {"scale", 0},
        {"df02", std::string("d MMMM yyyy 'г.'")},
        {"df03", std::string("\"d\", MMM")},
        {"tf02", std::string(" h:mm tt ")},
    };
    // 0.5 is exact in binary and a third is not; storing the bytes of the double brings both back
    // bit for bit, which is why plain EXPECT_EQ is enough below.
    const auto x = EncodeDouble(0.5);
    const auto y = EncodeDouble(1.0 / 3.0);
    LOGFONTA font = SettingsValues::DefaultCaptionFont(96);
    font.lfItalic = 1;
    const auto fontBytes = EncodeLogFont(font);
    stored.push_back({"x", Bytes(x.begin(), x.end())});
    stored.push_back({"y", Bytes(y.begin(), y.end())});
    stored.push_back({"font", Bytes(fontBytes.begin(), fontBytes.end())});
    const QByteArray reference = writtenByQSettings({}, stored);
    writeFile(reference);
    {
        // The block ends before the bytes are compared, so anything written at the end of this
        // object's life would show.
        const Settings settings;
        EXPECT_EQ(settings.step, 2);
        EXPECT_EQ(settings.dateformat, 3u);
        EXPECT_EQ(settings.x, 0.5);
        EXPECT_EQ(settings.y, 1.0 / 3.0);
        EXPECT_EQ(settings.font.lfItalic, 1);
        EXPECT_EQ(settings.formats, 6);
        // The number in the name is the index in the list: df03 fills datelist[3] and tf02 fills
        // timelist[2], whose outer spaces have to survive.
        EXPECT_EQ(settings.datelist[3], "\"d\", MMM");
        EXPECT_EQ(settings.timelist[2], " h:mm tt ");
        EXPECT_THAT(settings.unusedValues(), ::testing::IsEmpty());
    }
    EXPECT_EQ(fileBytes().toStdString(), reference.toStdString());
}

// A line as a user may write it by hand reads as QSettings reads it.
class HandWrittenLine : public IniFormat, public ::testing::WithParamInterface<const char*> {};

// QSettings supplies the expected text from a file with the same bytes, so the rows need no
// written-out answers.
TEST_P(HandWrittenLine, ReadsAsQSettingsReadsIt)
{
    const QByteArray content = QByteArray("[General]\n") + GetParam() + "\n";
    const QString reference = m_folder.filePath(QStringLiteral("reference.conf"));
    writeFileAt(reference, content);
    const QVariant expected = QSettings(reference, QSettings::IniFormat).value("df02");
    // QSettings reads an unquoted comma as a list, not a string; this stops such a row from being
    // compared by a meaningless toString().
    ASSERT_EQ(expected.typeId(), QMetaType::QString);
    writeFile(content);

    const SettingsFile file(m_path.toStdString(), SettingsAccess::ReadOnly);
    EXPECT_EQ(file.textValue("df02", 1000), expected.toString().toStdString());
}

// The rows cover spaces around the equals sign, quotes inside a value, and known and unknown
// escapes: \\x41\\102\\x43 is ABC, from hex, octal and hex. An unquoted semicolon starts a
// comment, a quoted one is text. %64 is the letter d, so %64f02 names df02 as well.
INSTANTIATE_TEST_SUITE_P(Lines, HandWrittenLine,
                         ::testing::Values("df02 = dd.MM ", "  df02=\"  a\" b ", "df02=a\\tb \\q",
                                           "df02=\\x41\\102\\x43", "df02=dd ; a comment",
                                           "df02=\"a;b\";c", "%64f02=dd", "df02=@String(a)",
                                           "df02=@@@", "df02=\\\"\\'\\?"));

TEST_F(IniFormat, CommentsAndForeignSectionsStayAsTheyStand)
{
    writeFile(
        "# my settings\r\n"
        "[General]\r\n"
        "; one minute\r\n"
        "step=1\r\n"
        "\r\n"
        "[Window]\r\n"
        "# kept\r\n"
        "size=@Size(1 2)\r\n");
    {
        Settings settings;
        EXPECT_EQ(settings.step, 1);
        // One real change is needed, as an unchanged record would leave the file alone and test
        // nothing.
        settings.step = 2;
    }
    const std::string text = fileText();
    // The save adds the values the file lacked, and align is the first of them by name. It lands
    // below the comment, which therefore keeps its place under the header and does not move along
    // with step.
    EXPECT_EQ(text.substr(0, text.find("align=")),
              "# my settings\r\n"
              "[General]\r\n"
              "; one minute\r\n");
    // The rewritten line takes the \\r\\n ending used by the rest of the file.
    EXPECT_THAT(text, ::testing::HasSubstr("step=2\r\n"));
    EXPECT_THAT(text, ::testing::EndsWith("\r\n"
                                          "[Window]\r\n"
                                          "# kept\r\n"
                                          "size=@Size(1 2)\r\n"));
}

// Some editors start a text file with a UTF-8 byte-order mark: it is no part
// of the first line, and a save keeps it in front.
TEST_F(IniFormat, ByteOrderMarkIsSkippedAndKept)
{
    writeFile("\xEF\xBB\xBF[General]\nstep=1\ndf02=dd MMMM\n");
    {
        Settings settings;
        // With the mark taken as part of the first line, [General] would not be recognised as a
        // header.
        EXPECT_EQ(settings.fileProblem(), std::nullopt);
        EXPECT_EQ(settings.step, 1);
        EXPECT_EQ(settings.datelist[2], "dd MMMM");
        settings.step = 2;
    }
    const std::string text = fileText();
    EXPECT_THAT(text, ::testing::StartsWith("\xEF\xBB\xBF[General]\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\nstep=2\n"));
    // The search starts at 1 to pass over the mark in front; a second one would mean that the save
    // had added its own.
    EXPECT_EQ(text.find("\xEF\xBB\xBF", 1), std::string::npos);
}

// A section with an empty name is another program's section: its values are
// never read as ours, and ours go to the General section.
TEST_F(IniFormat, SectionWithAnEmptyNameIsNotOurs)
{
    writeFile("[]\ndf03=0\n");
    {
        Settings settings;
        // Nothing was counted from the file: the df03 below [] must not raise this number.
        EXPECT_EQ(settings.datecount, 2u);
        // Index 2 is the third entry, so the count has to become 3 for it to belong to the list.
        settings.datelist[2] = "yyyy";
        settings.datecount = 3;
    }
    const Settings restarted;
    EXPECT_EQ(restarted.datecount, 3u);
    EXPECT_EQ(restarted.datelist[2], "yyyy");
    EXPECT_THAT(fileText(), ::testing::StartsWith("[General]\n"));
    // The foreign section keeps its df03=0 even though that is also a name of ours, and one empty
    // line parts it from the new [General].
    EXPECT_THAT(fileText(), ::testing::EndsWith("\n\n[]\ndf03=0\n"));
}

struct TemporaryFolderCase {
    const char* name;
    std::function<QString(const QString& scratch)> make;  // answers the TMPDIR to set
    friend void PrintTo(const TemporaryFolderCase& row, std::ostream* os) { *os << row.name; }
};

class UnusableTemporaryFolder : public SettingsFileTest,
                                public ::testing::WithParamInterface<TemporaryFolderCase> {
protected:
    // Folders the user nobody can reach, though the checkout may lie in a
    // private folder.
    UnusableTemporaryFolder() : SettingsFileTest(UnprivilegedRoot()) {}

    // Worked out once, so the fixture's folder and m_scratch share one root. An empty answer falls
    // back to the usual root, where the test may end up skipped.
    static QString UnprivilegedRoot()
    {
        static const QString root = QString::fromStdString(fixtures::TempRootForUnprivileged());
        return root.isEmpty() ? TempRoot() : root;
    }

    // Gives the owner full rights again, since the ReadOnlyFolder case takes away the write
    // permission that QTemporaryDir needs to clear the folder when m_scratch is destroyed.
    void TearDown() override
    {
        QFile::setPermissions(m_scratch.path(), kOwnerAll);
        SettingsFileTest::TearDown();
    }

    static constexpr QFile::Permissions kOwnerAll =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    static constexpr QFile::Permissions kEveryoneAll =
        kOwnerAll | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
        QFile::WriteOther | QFile::ExeOther;
    QTemporaryDir m_scratch{UnprivilegedRoot() + QStringLiteral("/tmpdir-XXXXXX")};
};

// Without root, as a user meets it (root may write into any folder).
TEST_P(UnusableTemporaryFolder, LeavesTheSettingsUsable)
{
    ASSERT_TRUE(m_scratch.isValid());
    writeFile("[General]\nstep=1\n");
    // Everyone may read and write the file; the execute bits are masked out here but kept for the
    // folders, where they allow entering.
    ASSERT_TRUE(QFile::setPermissions(
        m_path, kEveryoneAll & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), kEveryoneAll));
    ASSERT_TRUE(QFile::setPermissions(m_scratch.path(), kEveryoneAll));
    // Has to follow the line above: ReadOnlyFolder lowers the permissions of the scratch folder,
    // and opening it up afterwards would undo the case.
    const QString tmpdir = GetParam().make(m_scratch.path());

    const std::optional<bool> saved = RunWithoutRoot(
        [&] {
            // QDir::tempPath() follows TMPDIR on Unix, so the variable must be set before the
            // first Settings object is made.
            qputenv("TMPDIR", tmpdir.toUtf8());
            bool loaded = false;
            {
                Settings settings;
                loaded = settings.step == 1;
                settings.step = 2;
            }
            // The inner block has saved by now, so this new object shows what really reached the
            // file.
            return loaded && Settings().step == 2;
        },
        m_path.toStdString());
    // No value means the body could not be run without root, which says nothing about the
    // settings; a false result is a real failure.
    if (!saved) {
        GTEST_SKIP() << "cannot run as a user without root on " << m_path.toStdString();
    }

    EXPECT_TRUE(*saved) << "the stored step is read, and the changed one saved";
    QFile::setPermissions(m_scratch.path(), kOwnerAll);
    // The one entry allowed is the file that the case itself created. The name is a const char*,
    // so one side is made a std::string to compare the text and not the addresses.
    EXPECT_EQ(QDir(m_scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              GetParam().name == std::string("FileInsteadOfAFolder")
                  ? QStringList{QStringLiteral("file")}
                  : QStringList{})
        << "nothing is put in the temporary folder";
}

// The three ways a temporary folder can fail: the path is missing, it is a file, or it can be
// entered and listed but not written to.
INSTANTIATE_TEST_SUITE_P(Folders, UnusableTemporaryFolder,
                         ::testing::Values(TemporaryFolderCase{"NoSuchFolder",
                                                               [](const QString& scratch) {
                                                                   return scratch + "/missing";
                                                               }},
                                           TemporaryFolderCase{"FileInsteadOfAFolder",
                                                               [](const QString& scratch) {
                                                                   QFile file(scratch + "/file");
                                                                   file.open(QIODevice::WriteOnly);
                                                                   return scratch + "/file";
                                                               }},
                                           TemporaryFolderCase{
                                               "ReadOnlyFolder",
                                               [](const QString& scratch) {
                                                   QFile::setPermissions(
                                                       scratch, QFile::ReadOwner | QFile::ExeOwner |
                                                                    QFile::ReadOther |
                                                                    QFile::ExeOther);
                                                   return scratch;
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
