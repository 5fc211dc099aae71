#include "batch/stored_settings.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <cstdlib>
#include <cstring>

namespace {

// Byte blocks of the settings file are little-endian.
uint64_t LittleEndian64(const QByteArray& bytes, int at)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

int32_t LittleEndian32(const QByteArray& bytes, int at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    }
    return static_cast<int32_t>(value);
}

void ReadInt(const QSettings& file, const char* name, int32_t& field)
{
    bool ok = false;
    const int value = file.value(QString::fromLatin1(name)).toInt(&ok);
    if (ok) {
        field = value;
    }
}

void ReadUnsigned(const QSettings& file, const char* name, uint32_t& field)
{
    int32_t value = static_cast<int32_t>(field);
    ReadInt(file, name, value);
    field = static_cast<uint32_t>(value);
}

void ReadDouble(const QSettings& file, const char* name, double& field)
{
    const QByteArray bytes = file.value(QString::fromLatin1(name)).toByteArray();
    if (bytes.size() == 8) {
        const uint64_t bits = LittleEndian64(bytes, 0);
        std::memcpy(&field, &bits, sizeof field);
    }
}

void ReadFont(const QSettings& file, LOGFONTA& font)
{
    const QByteArray bytes = file.value(QStringLiteral("font")).toByteArray();
    if (bytes.size() != 60) {
        return;
    }
    font.lfHeight = LittleEndian32(bytes, 0);
    font.lfWidth = LittleEndian32(bytes, 4);
    font.lfEscapement = LittleEndian32(bytes, 8);
    font.lfOrientation = LittleEndian32(bytes, 12);
    font.lfWeight = LittleEndian32(bytes, 16);
    uint8_t* const flags[] = {&font.lfItalic,        &font.lfUnderline,     &font.lfStrikeOut,
                              &font.lfCharSet,       &font.lfOutPrecision,  &font.lfClipPrecision,
                              &font.lfQuality,       &font.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i) {
        *flags[i] = static_cast<uint8_t>(bytes[20 + i]);
    }
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, bytes.constData() + 28, sizeof font.lfFaceName - 1);
}

// Slot 0 and 1 are built in; stored pictures fill the slots from 2 in the
// order of their names, gaps closed. A picture of 29 characters or more does
// not fit its slot and is left out.
void ReadPictureList(const QSettings& file, const char* prefix,
                     std::array<std::string, kPictureSlots>& list, uint32_t& count)
{
    count = 2;
    for (size_t slot = 2; slot < list.size(); ++slot) {
        list[slot].clear();
    }
    for (int n = 2; n < kPictureSlots; ++n) {
        const QString name = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0'));
        const std::string picture = file.value(name).toString().toStdString();
        if (!picture.empty() && QString::fromStdString(picture).size() < kPictureMaxChars) {
            list[count++] = picture;
        }
    }
}

}  // namespace

std::string DefaultSettingsPath()
{
    if (const char* named = std::getenv("ORLECTO_SETTINGS"); named != nullptr && *named != '\0') {
        return named;
    }
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        config = std::string(home) + "/.config";
    }
    return config + "/Brenmo/Orlecto.conf";
}

void LoadStoredSettings(const std::string& path, SettingsValues& values)
{
    // Only value() is called, so QSettings has nothing to write back.
    const QSettings file(QString::fromStdString(path), QSettings::IniFormat);
    ReadPictureList(file, "df", values.datelist, values.datecount);
    ReadPictureList(file, "tf", values.timelist, values.timecount);
    ReadInt(file, "step", values.step);
    ReadInt(file, "timeup", values.timeup);
    ReadInt(file, "lines", values.lines);
    ReadUnsigned(file, "timeformat", values.timeformat);
    ReadUnsigned(file, "dateformat", values.dateformat);
    ReadDouble(file, "x", values.x);
    ReadDouble(file, "y", values.y);
    ReadFont(file, values.font);
    ReadInt(file, "align", values.align);
    ReadInt(file, "drawoutline", values.drawoutline);
    ReadInt(file, "color1", values.color1);
    ReadInt(file, "color2", values.color2);
    ReadInt(file, "contrast1", values.contrast1);
    ReadInt(file, "contrast2", values.contrast2);
}
