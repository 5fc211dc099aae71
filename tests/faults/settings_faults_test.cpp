// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file when the disk fills up while the program saves it: the
// program ends normally, and the file keeps the values it had, whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "child_process.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace {

class SettingsOnFullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_path = m_folder.filePath(QStringLiteral("Orlecto.conf"));
        qputenv("ORLECTO_SETTINGS", m_path.toUtf8());
        Settings settings;
        settings.lines = 1;
        settings.step = 2;
    }
    void TearDown() override { qunsetenv("ORLECTO_SETTINGS"); }

    QByteArray fileBytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    QString m_path;
};

TEST_F(SettingsOnFullDisk, SaveThatDoesNotFitKeepsTheOldFileWhole)
{
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());

    // Room for a file as large as the old one and not a byte more: the load
    // works, the save of longer contents does not.
    const ChildResult run = RunInChild({.fileSizeLimit = rlim_t(before.size())}, [] {
        Settings settings;
        const bool loaded = settings.lines == 1 && settings.step == 2;
        settings.datelist[2] = "dddd, d MMMM yyyy";
        settings.datecount = 3;
        settings.timelist[2] = "h:mm:ss tt";
        settings.timecount = 3;
        return loaded ? 0 : 1;
    });

    EXPECT_TRUE(run.exited(0)) << Describe(run) << ": the program loads and ends normally";
    EXPECT_EQ(fileBytes().toStdString(), before.toStdString());
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Orlecto.conf")})
        << "no half-written file is left beside it";

    Settings after;
    EXPECT_EQ(after.lines, 1);
    EXPECT_EQ(after.datecount, 2u) << "the change that could not be saved is forgotten";
}

// A disk that fills up exactly at the end of a line of the new contents: the
// bytes written end as a whole file would, but the last line is missing.
TEST_F(SettingsOnFullDisk, SaveCutAtTheEndOfALineKeepsTheOldFile)
{
    const QByteArray before = fileBytes();
    const std::string picture = "dddd, d MMMM yyyy 'tape' gg";
    // Where a save that has room writes the line of "y", the last one.
    QByteArray after;
    {
        QTemporaryDir other;
        const QString path = other.filePath(QStringLiteral("Orlecto.conf"));
        ASSERT_TRUE(QFile::copy(m_path, path));
        qputenv("ORLECTO_SETTINGS", path.toUtf8());
        writeTextValue("df02", picture);
        qputenv("ORLECTO_SETTINGS", m_path.toUtf8());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        after = file.readAll();
    }
    const qsizetype lastLine = after.lastIndexOf("\ny=") + 1;
    ASSERT_GT(lastLine, before.size()) << "the old file must still fit under the limit";

    const ChildResult run = RunInChild({.fileSizeLimit = rlim_t(lastLine)}, [&] {
        writeTextValue("df02", picture);
        return 0;
    });

    EXPECT_TRUE(run.exited(0)) << Describe(run);
    EXPECT_EQ(fileBytes().toStdString(), before.toStdString());
}

}  // namespace
