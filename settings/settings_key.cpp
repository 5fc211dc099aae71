#include "settings/settings_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

QString ScratchTemplate()
{
    return QDir::tempPath() + QStringLiteral("/orlecto-settings-XXXXXX");
}

// Reads the whole file, or nothing when it is larger than limit or the read
// fails.
std::optional<QByteArray> ReadBounded(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > limit) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteWhole(QFileDevice& file, const QByteArray& bytes)
{
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether the file already holds wanted: QSettings writes integers and texts
// alike as plain text, and byte blocks in their own form.
bool HoldsAlready(const QVariant& stored, const QVariant& wanted)
{
    if (wanted.typeId() == QMetaType::QByteArray) {
        return stored.typeId() == QMetaType::QByteArray &&
               stored.toByteArray() == wanted.toByteArray();
    }
    return stored.typeId() == QMetaType::QString && stored.toString() == wanted.toString();
}

}  // namespace

QString SettingsKeyName(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

SettingsKey::SettingsKey(const QString& path) : m_path(path), m_scratch(ScratchTemplate())
{
    if (!m_path.isEmpty() && createIfMissing() && copyToScratch()) {
        parseScratch();
    }
}

SettingsKey::~SettingsKey() = default;

bool SettingsKey::createIfMissing() const
{
    const QFileInfo info(m_path);
    if (info.exists() || info.isSymLink()) {
        return true;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        return false;
    }
    // NewOnly: a file that another program created meanwhile is left alone.
    QFile file(m_path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || QFileInfo::exists(m_path);
}

bool SettingsKey::copyToScratch()
{
    // Read and write access both, as the settings are only ever used for both;
    // a file the program could not save to is not used at all.
    const QFileInfo info(m_path);
    if (!info.isFile() || !info.isReadable() || !info.isWritable() || info.size() > kMaxFileBytes) {
        return false;
    }
    const std::optional<QByteArray> bytes = ReadBounded(m_path, kMaxFileBytes);
    if (!bytes || !m_scratch.isValid()) {
        return false;
    }
    m_scratchPath = m_scratch.filePath(QStringLiteral("settings.conf"));
    QFile copy(m_scratchPath);
    return WriteWhole(copy, *bytes);
}

bool SettingsKey::parseScratch()
{
    auto settings = std::make_unique<QSettings>(m_scratchPath, QSettings::IniFormat);
    // Sections are parsed lazily; asking for every key parses them all, so a
    // bad line anywhere in the file shows in status() before anything is used.
    settings->allKeys();
    if (settings->status() != QSettings::NoError) {
        return false;
    }
    m_settings = std::move(settings);
    return true;
}

QVariant SettingsKey::value(std::string_view name) const
{
    return isOpen() ? m_settings->value(SettingsKeyName(name)) : QVariant();
}

bool SettingsKey::contains(std::string_view name) const
{
    return isOpen() && m_settings->contains(SettingsKeyName(name));
}

void SettingsKey::setValue(std::string_view name, const QVariant& wanted)
{
    // Most values are unchanged when the program ends; the file is then left
    // as it is instead of being rewritten once for each of them.
    if (isOpen() && !HoldsAlready(value(name), wanted)) {
        m_settings->setValue(SettingsKeyName(name), wanted);
        commit();
    }
}

void SettingsKey::remove(std::string_view name)
{
    // Removing a value that is not there leaves the file untouched, not even
    // rewritten in QSettings' own layout.
    if (contains(name)) {
        m_settings->remove(SettingsKeyName(name));
        commit();
    }
}

bool SettingsKey::commit()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        return false;
    }
    const std::optional<QByteArray> bytes = ReadBounded(m_scratchPath, kMaxFileBytes);
    if (!bytes) {
        return false;
    }
    QSaveFile target(m_path);
    if (!WriteWhole(target, *bytes)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}
