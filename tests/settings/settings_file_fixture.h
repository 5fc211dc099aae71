// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// Every test works on a real settings file in a folder of its own, named by
// ORLECTO_SETTINGS as a portable installation would.
class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() = default;
    // The folder under root instead of the usual place.
    explicit SettingsFileTest(const QString& root)
        : m_folder(root + QStringLiteral("/settings-XXXXXX"))
    {
    }

    static QString TempRoot()
    {
        const QString root = qEnvironmentVariable("ORLECTO_TEST_TMP", QDir::tempPath());
        QDir().mkpath(root);
        return root;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid()) << m_folder.errorString().toStdString();
        m_path = m_folder.filePath(QStringLiteral("Orlecto.conf"));
        qputenv("ORLECTO_SETTINGS", m_path.toUtf8());
    }

    void TearDown() override { qunsetenv("ORLECTO_SETTINGS"); }

    void writeFile(const QByteArray& bytes) const
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray fileBytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::string fileText() const { return fileBytes().toStdString(); }

    QTemporaryDir m_folder{TempRoot() + QStringLiteral("/settings-XXXXXX")};
    QString m_path;
};
