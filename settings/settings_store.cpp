// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_store.h"

#include <QFile>
#include <QStandardPaths>

#include "settings/settings_file.h"

namespace {

// A file that is there but cannot be written is still read, as the record
// reads it; opened for reading only, nothing is saved over it.
SettingsFile OpenForUse()
{
    // Read and write access is tried first, so a change made by a caller can be saved whenever the
    // file allows it.
    SettingsFile file(settingsFilePathBytes(), SettingsAccess::ReadWrite);
    // Only a file that could not be opened for both is tried again: a line that cannot be read
    // would stop the second opening too. A readable file without write permission fails the first
    // opening and passes the second.
    if (!file.usable() && !file.problem() && !file.refusal().empty()) {
        SettingsFile readOnly(settingsFilePathBytes(), SettingsAccess::ReadOnly);
        if (readOnly.usable()) {
            return readOnly;
        }
    }
    // Still unusable here, the file reads as holding nothing, so callers get their fallbacks.
    return file;
}

// The environment's bytes: QStandardPaths would decode them as text.
std::string ConfigFolder()
{
    const QByteArray chosen = qgetenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value has no leading slash and falls through to HOME, which is
    // tested the same way.
    if (chosen.startsWith('/')) {
        return chosen.toStdString();
    }
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/')) {
        return home.toStdString() + "/.config";
    }
    return QFile::encodeName(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .toStdString();
}

}  // namespace

std::string settingsFilePathBytes()
{
    const QByteArray chosen = qgetenv("ORLECTO_SETTINGS");
    // Taken as it stands: unlike the two folder variables, it may be a relative path.
    if (!chosen.isEmpty()) {
        return chosen.toStdString();
    }
    const std::string configFolder = ConfigFolder();
    // Without this test an empty folder would give /Brenmo/Orlecto.conf, a path at the root of the
    // file system.
    if (configFolder.empty()) {
        return {};
    }
    return configFolder + "/Brenmo/Orlecto.conf";
}

QString settingsFilePath()
{
    return QFile::decodeName(QByteArray::fromStdString(settingsFilePathBytes()));
}

int32_t readIntValue(std::string_view name, int32_t fallback)
{
    return OpenForUse().intValue(name).value_or(fallback);
}

void writeIntValue(std::string_view name, int32_t value)
{
    // The write changes only the copy in memory; without save() it would be lost when file goes
    // out of scope.
    SettingsFile file = OpenForUse();
    file.writeInt(name, value);
    file.save();
}

std::string readTextValue(std::string_view name, size_t maxChars, std::string_view fallback)
{
    return OpenForUse().textValue(name, maxChars).value_or(std::string(fallback));
}

void writeTextValue(std::string_view name, std::string_view text)
{
    SettingsFile file = OpenForUse();
    file.writeText(name, text);
    file.save();
}

std::optional<std::vector<uint8_t>> readBinaryValue(std::string_view name, size_t maxBytes)
{
    return OpenForUse().binaryValue(name, maxBytes);
}

void writeBinaryValue(std::string_view name, std::span<const uint8_t> bytes)
{
    SettingsFile file = OpenForUse();
    file.writeBinary(name, bytes);
    file.save();
}

void deleteValue(std::string_view name)
{
    SettingsFile file = OpenForUse();
    file.remove(name);
    file.save();
}
