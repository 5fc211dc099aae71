#include "settings/settings_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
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
    // Read in pieces: QIODevice::read reserves the whole count it is offered,
    // and limit + 1 at once would take a megabyte at every opening of a file
    // of a few hundred bytes.
    constexpr qint64 kPiece = 16 * 1024;
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const QByteArray piece = file.read(std::min(kPiece, limit + 1 - bytes.size()));
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError || bytes.size() > limit) {
        return std::nullopt;
    }
    return bytes;
}

// The explicit flush matters: on a full disk Qt 6.4's QSaveFile::commit()
// answers true for a file that its final flush cut short, and close() drops
// that error for QFile too.
bool WriteWhole(QFileDevice& file, const QByteArray& bytes)
{
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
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

namespace {

// Whether the file takes one byte more (which is taken back at once). On a
// full disk the answer is no; see scratchBytesAreWhole.
bool FileCanGrow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return false;
    }
    const qint64 size = file.size();
    const bool grew = file.write("\n", 1) == 1;
    return file.resize(size) && grew;
}

}  // namespace

// QSettings::sync() writes through QSaveFile and so, on a full disk, may
// leave the scratch file cut short and still report no error. QSettings ends
// every line of an INI file with a line feed (it escapes any inside a value),
// so a file cut inside a line does not end with one. A file cut at the end of
// a line cannot be told from its bytes, but the disk that was full a moment
// ago still is: the file does not take another byte. (Parsing the bytes back
// and comparing keys or values does not work: QSettings does not write back
// every key and value of a hand-edited file as it read them, and such a file
// must not keep the program from ever saving again.)
bool SettingsKey::scratchBytesAreWhole(const QByteArray& bytes) const
{
    return (bytes.isEmpty() || bytes.endsWith('\n')) && FileCanGrow(m_scratchPath);
}

bool SettingsKey::commit()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        return false;
    }
    const std::optional<QByteArray> bytes = ReadBounded(m_scratchPath, kMaxFileBytes);
    if (!bytes || !scratchBytesAreWhole(*bytes)) {
        return false;
    }
    QSaveFile target(m_path);
    if (!WriteWhole(target, *bytes)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}
