// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file the program cannot use: it runs on its defaults, shows
// nothing itself (the window shows the record's fileProblem()), and leaves
// the file exactly as it found it.
#include "settings/settings.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/error_box.h"
#include "settings/settings_store.h"
#include "settings_file_fixture.h"
#include "tests/fixtures/unprivileged_user.h"
#include "without_root.h"

namespace {

// Starts the program on the file, changes a value and ends it; answers whether
// it ran on the defaults.
bool RunsOnDefaults()
{
    Settings settings;
    const bool defaults = settings.step == 0 && settings.lines == 2 && settings.datecount == 2;
    settings.step = 1;
    settings.datelist[2] = "yyyy";
    settings.datecount = 3;
    return defaults;
}

bool StoreAnswersFallbacks()
{
    writeIntValue("lines", 1);
    deleteValue("step");
    return readIntValue("step", -9) == -9 && readIntValue("lines", -9) == -9 &&
           readTextValue("df02", 29, "none") == "none" && !readBinaryValue("x", 8);
}

struct CorruptCase {
    const char* name;
    QByteArray content;
    int line;  // of the problem the record reports; 0: none, the file is no settings file
    friend void PrintTo(const CorruptCase& row, std::ostream* os) { *os << row.name; }
};

class CorruptFile : public SettingsFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFile, RunsOnDefaultsAndNeverRewritesIt)
{
    writeFile(GetParam().content);
    ErrorBoxRecorder errorBoxes;

    EXPECT_TRUE(RunsOnDefaults());
    EXPECT_TRUE(RunsOnDefaults()) << "a second start sees the same file";
    EXPECT_TRUE(StoreAnswersFallbacks());

    EXPECT_EQ(fileBytes(), GetParam().content);
    EXPECT_TRUE(errorBoxes.numbers().empty());
}

TEST_P(CorruptFile, RecordNamesTheFileAndTheLine)
{
    writeFile(GetParam().content);
    Settings settings;
    settings.savePictureLists();
    settings.saveSettings();

    if (GetParam().line == 0) {
        EXPECT_FALSE(settings.fileProblem().has_value());
    } else {
        ASSERT_TRUE(settings.fileProblem().has_value());
        EXPECT_EQ(settings.fileProblem()->path, m_path.toStdString());
        EXPECT_EQ(settings.fileProblem()->line, GetParam().line);
        EXPECT_EQ(settings.fileProblem()->message(),
                  "The settings file " + m_path.toStdString() + " cannot be read (line " +
                      std::to_string(GetParam().line) +
                      "). The program uses the default settings and leaves the file as it is.");
    }
    EXPECT_EQ(fileBytes(), GetParam().content);
}

// A record that met a line it cannot read never saves, even when the file
// has been mended meanwhile: the user may be mending it still.
TEST_F(SettingsFileTest, RecordThatMetAnUnreadableLineNeverSaves)
{
    writeFile("[General]\nstep: 1\n");
    Settings settings;
    ASSERT_TRUE(settings.fileProblem().has_value());
    const QByteArray mended("[General]\nstep=1\n");
    writeFile(mended);
    settings.step = 2;
    settings.datelist[2] = "yyyy";
    settings.datecount = 3;
    settings.savePictureLists();
    settings.saveSettings();

    EXPECT_EQ(fileBytes(), mended);
}

// The head of a PNG file, with an assignment to make it look half plausible.
QByteArray ImageFileHead()
{
    static const char head[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDRstep=2\n";
    return QByteArray(head, sizeof head - 1);
}

QByteArray LargerThanASettingsFile()
{
    QByteArray content("[General]\nstep=2\n");
    while (size_t(content.size()) <= SettingsFile::kMaxFileBytes) {
        content += "padding=0123456789012345678901234567890123456789\n";
    }
    return content;
}

INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptFile,
    ::testing::Values(
        CorruptCase{"UnclosedSection", "[General\nstep=2\nlines=1\n", 1},
        CorruptCase{"LineWithoutEqualsSign", "[General]\nstep=2\nlines=1\nthis is no setting\n", 4},
        CorruptCase{"ColonInsteadOfEqualsSign", "; mine\n[General]\nstep: 1\n", 3},
        CorruptCase{"TextAfterTheSectionName", "[General] x\nstep=1\n", 1},
        CorruptCase{"QuoteNotClosed", "[General]\r\nlines=1\r\ndf02=\"dd\r\n", 3},
        CorruptCase{"BackslashAtTheEndOfALine", "[General]\ndf02=dd\\\nMM\n", 2},
        CorruptCase{"EscapeBeyondUnicode", "[General]\ndf02=\\x110000\n", 2},
        CorruptCase{"TextThatIsNoUtf8", "[General]\nlines=1\ndf02=d\xff\n", 3},
        CorruptCase{"BadLineInAnotherSection", "[General]\nstep=1\n\n[Window]\nsize\n", 5},
        CorruptCase{"BinaryData", ImageFileHead(), 1},
        CorruptCase{"LargerThanASettingsFile", LargerThanASettingsFile(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

using UnusablePath = SettingsFileTest;

TEST_F(UnusablePath, FolderInPlaceOfTheFile)
{
    ASSERT_TRUE(QDir().mkpath(m_path));

    EXPECT_TRUE(RunsOnDefaults());
    EXPECT_TRUE(StoreAnswersFallbacks());
    EXPECT_TRUE(QFileInfo(m_path).isDir());
    EXPECT_TRUE(QDir(m_path).isEmpty());
}

TEST_F(UnusablePath, FolderThatCannotBeCreated)
{
    const QString blocker = m_folder.filePath(QStringLiteral("Brenmo"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_path = blocker + QStringLiteral("/Orlecto.conf");
    qputenv("ORLECTO_SETTINGS", m_path.toUtf8());

    EXPECT_TRUE(RunsOnDefaults());
    EXPECT_TRUE(StoreAnswersFallbacks());
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

struct PermissionCase {
    const char* name;
    QFile::Permissions file;
    QFile::Permissions folder;
    bool loads;  // whether the stored values are used
    friend void PrintTo(const PermissionCase& row, std::ostream* os) { *os << row.name; }
};

// The settings folder lies where the user nobody can reach it: the checkout,
// and with it the build tree's temporary folders, may lie in a private folder
// (root's home, a mktemp -d folder).
class FilePermissions : public SettingsFileTest,
                        public ::testing::WithParamInterface<PermissionCase> {
protected:
    FilePermissions()
        : SettingsFileTest(UnprivilegedRoot().isEmpty() ? TempRoot() : UnprivilegedRoot())
    {
    }

    static const QString& UnprivilegedRoot()
    {
        static const QString root = QString::fromStdString(fixtures::TempRootForUnprivileged());
        return root;
    }

    void SetUp() override
    {
        if (UnprivilegedRoot().isEmpty()) {
            GTEST_SKIP() << fixtures::NoTempRootForUnprivileged();
        }
        SettingsFileTest::SetUp();
    }

    void TearDown() override
    {
        QFile::setPermissions(m_folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsFileTest::TearDown();
    }
};

constexpr QFile::Permissions kReadAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kWriteAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
constexpr QFile::Permissions kEnterAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

TEST_P(FilePermissions, ChangesAreForgottenAndTheFileKept)
{
    const QByteArray content("[General]\nlines=1\n");
    writeFile(content);
    ASSERT_TRUE(QFile::setPermissions(m_path, GetParam().file));
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), GetParam().folder));

    const std::optional<bool> loads = RunWithoutRoot([] {
        bool loaded = false;
        {
            Settings settings;
            loaded = settings.lines == 1;
            settings.lines = 2;
            settings.step = 1;
        }
        return loaded;
    });
    if (!loads) {
        GTEST_SKIP() << "could not run without root";
    }

    EXPECT_EQ(*loads, GetParam().loads);
    // Readable again, for a test run by its owner instead of root.
    ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(fileBytes(), content);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FilePermissions,
    ::testing::Values(PermissionCase{"ReadOnlyFile", kReadAll, kReadAll | kEnterAll, true},
                      PermissionCase{"UnreadableFile", kWriteAll, kReadAll | kEnterAll, false},
                      PermissionCase{"ReadOnlyFolder", kReadAll | kWriteAll, kReadAll | kEnterAll,
                                     true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
