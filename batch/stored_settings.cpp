#include "batch/stored_settings.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/settings.h"

namespace {

// Points the settings store at another file while it lives; the store reads
// its file name from ORLECTO_SETTINGS on every operation.
class SettingsFileOverride {
public:
    explicit SettingsFileOverride(const QString& path)
        : m_hadValue(qEnvironmentVariableIsSet("ORLECTO_SETTINGS")),
          m_previous(qgetenv("ORLECTO_SETTINGS"))
    {
        qputenv("ORLECTO_SETTINGS", path.toLocal8Bit());
    }
    ~SettingsFileOverride()
    {
        if (m_hadValue) {
            qputenv("ORLECTO_SETTINGS", m_previous);
        } else {
            qunsetenv("ORLECTO_SETTINGS");
        }
    }
    SettingsFileOverride(const SettingsFileOverride&) = delete;
    SettingsFileOverride& operator=(const SettingsFileOverride&) = delete;

private:
    bool m_hadValue;
    QByteArray m_previous;
};

// A new file of the copy's own, so that it is writable for the record even
// when the original is not (the store refuses a file it cannot write).
bool CopyBytes(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = source.readAll();
    QFile copy(to);
    return source.error() == QFileDevice::NoError && copy.open(QIODevice::WriteOnly) &&
           copy.write(bytes) == bytes.size();
}

}  // namespace

bool LoadStoredSettings(const std::string& path, SettingsValues& values)
{
    const QString original = QString::fromStdString(path);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return false;
    }
    const QString copy = scratch.filePath(QStringLiteral("Orlecto.conf"));
    if (QFileInfo::exists(original) && !CopyBytes(original, copy)) {
        return false;
    }
    const SettingsFileOverride override(copy);
    const Settings record(kNoScreenDotsPerInch);
    const std::string source = values.source;
    const std::string targetdir = values.targetdir;
    const std::string pattern = values.pattern;
    values = record.values();
    values.source = source;
    values.targetdir = targetdir;
    values.pattern = pattern;
    return true;
}
