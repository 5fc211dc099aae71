// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/stored_settings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>

namespace {

// Copies the double's bits into an integer and shifts them out lowest byte first, so the result
// does not depend on the machine's byte order: 0.5 is 0x3FE0000000000000 and gives six zero bytes,
// then E0 and 3F.
QByteArray LittleEndianDouble(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>(bits >> (8 * i));
    }
    return bytes;
}

// Lays out a 60-byte font record by offset: height at 0 and weight at 16, both 32-bit with the low
// byte first, and the face from 28, one byte a character. The face must stay under 32 bytes, so
// that it fits and a zero still ends it.
QByteArray FontBytes(int32_t height, int32_t weight, const char* face)
{
    QByteArray bytes(60, '\0');
    for (int i = 0; i < 4; ++i) {
        // Goes through unsigned so that a negative height shifts as its two's complement: -40 is
        // 0xFFFFFFD8 and is stored as D8 FF FF FF.
        bytes[i] = static_cast<char>(static_cast<uint32_t>(height) >> (8 * i));
        bytes[16 + i] = static_cast<char>(static_cast<uint32_t>(weight) >> (8 * i));
    }
    bytes[20] = 1;  // italic
    bytes[26] = 3;  // no antialiasing
    std::memcpy(bytes.data() + 28, face, std::strlen(face));
    return bytes;
}

}  // namespace

TEST(StoredSettings, ReadsEveryStoredValueOfTheCaption)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Orlecto.conf"));
    {
        // The inner block matters: QSettings writes its values out at the latest when it is
        // destroyed, so the file is complete before the load below reads it.
        QSettings file(path, QSettings::IniFormat);
        file.setValue("step", 2);
        file.setValue("timeup", 0);
        file.setValue("lines", 1);
        file.setValue("timeformat", 2);
        file.setValue("dateformat", 0);
        file.setValue("x", LittleEndianDouble(0.5));
        file.setValue("y", LittleEndianDouble(0.125));
        file.setValue("font", FontBytes(-40, 700, "DejaVu Sans"));
        file.setValue("align", 1);
        file.setValue("drawoutline", 0);
        file.setValue("color1", 7);
        file.setValue("color2", 9);
        file.setValue("contrast1", 15);
        file.setValue("contrast2", 4);
        file.setValue("df03", "yyyy-MM-dd");
        // No df04 is written, and the gap closes in the loaded list: df03 is expected at index 2
        // and df05 right after it at index 3, with a count of 4.
        file.setValue("df05", "dddd");
        file.setValue("tf02", "HH' h'");
        file.setValue("tf04", QString(40, 'x'));  // longer than a slot holds
    }
    SettingsValues values;
    // The file holds no key for the source, so the load has to leave this value as it is.
    values.source = "/clips/a.avi";
    ASSERT_TRUE(LoadStoredSettings(path.toStdString(), values).readable);
    EXPECT_EQ(values.source, "/clips/a.avi");
    EXPECT_EQ(values.step, 2);
    EXPECT_EQ(values.timeup, 0);
    EXPECT_EQ(values.lines, 1);
    EXPECT_EQ(values.timeformat, 2u);
    EXPECT_EQ(values.dateformat, 0u);
    EXPECT_EQ(values.x, 0.5);
    EXPECT_EQ(values.y, 0.125);
    EXPECT_EQ(values.font.lfHeight, -40);
    EXPECT_EQ(values.font.lfWeight, 700);
    EXPECT_EQ(values.font.lfItalic, 1);
    EXPECT_EQ(values.font.lfQuality, 3);
    EXPECT_STREQ(values.font.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(values.align, 1);
    EXPECT_EQ(values.drawoutline, 0);
    EXPECT_EQ(values.color1, 7);
    EXPECT_EQ(values.color2, 9);
    EXPECT_EQ(values.contrast1, 15);
    EXPECT_EQ(values.contrast2, 4);
    EXPECT_EQ(values.datecount, 4u);
    EXPECT_EQ(values.datelist[2], "yyyy-MM-dd");
    EXPECT_EQ(values.datelist[3], "dddd");
    EXPECT_EQ(values.timecount, 3u);
    EXPECT_EQ(values.timelist[2], "HH' h'");
    // The 40-character tf04 is dropped whole, not cut short: the count stays at 3 and the slot
    // stays empty.
    EXPECT_EQ(values.timelist[3], "");
}

TEST(StoredSettings, MissingFileGivesTheDefaultsAndIsNotCreated)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("none/Orlecto.conf"));
    SettingsValues values;
    // Set ahead of the load, so that a load that merely left the values alone would not pass for
    // one that restores the defaults.
    values.step = 2;
    values.x = 0.5;
    ASSERT_TRUE(LoadStoredSettings(path.toStdString(), values).readable);
    const SettingsValues defaults;
    EXPECT_EQ(values.step, defaults.step);
    EXPECT_EQ(values.x, defaults.x);
    EXPECT_EQ(values.font, defaults.font);
    EXPECT_EQ(values.timecount, 2u);
    EXPECT_EQ(values.datelist, defaults.datelist);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The parent folder is absent too, and reading must not make it.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("none"))));
}

TEST(StoredSettings, ReadOnlyFileIsReadAndLeftAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Orlecto.conf"));
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue("step", 1);
        file.setValue("color1", 4);
    }
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // Taken before the permissions change, which leaves the modification time alone.
    const QDateTime modified = QFileInfo(path).lastModified();

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // Names another file, to show that the load reads the path it is given and leaves the variable
    // as it found it.
    qputenv("ORLECTO_SETTINGS", "/elsewhere/Orlecto.conf");
    SettingsValues values;
    values.step = 0;
    ASSERT_TRUE(LoadStoredSettings(path.toStdString(), values).readable);
    EXPECT_EQ(qgetenv("ORLECTO_SETTINGS"), "/elsewhere/Orlecto.conf");
    // The environment belongs to the whole process, so later tests would otherwise inherit this
    // path.
    qunsetenv("ORLECTO_SETTINGS");
    EXPECT_EQ(values.step, 1);
    EXPECT_EQ(values.color1, 4);

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    // A lock or temporary file left beside the settings would show up as a second entry, unless
    // hidden.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("Orlecto.conf")});
}
