// The settings file when the disk fills up while the program saves it: the
// program ends normally, and the file keeps the values it had, whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "child_process.h"
#include "settings/settings.h"

namespace {

class SettingsOnFullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_path = m_folder.filePath(QStringLiteral("Orlecto.conf"));
        qputenv("ORLECTO_SETTINGS", m_path.toUtf8());
        // The store parses a copy in the temporary folder; keep that one out
        // of the limit's way by keeping it small too.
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
    // (which copies the file) works, the save of longer contents does not.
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

}  // namespace
