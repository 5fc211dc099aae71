#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <string_view>

// One opening of the settings file, for one read, write or delete.
//
// QSettings keeps every file it has parsed in a process-wide cache keyed by
// path and rereads it only when its size or time stamp has changed. A second
// QSettings over a file that failed to parse therefore reports no error, and
// its next write replaces the file with what little was parsed. To keep a
// file it cannot parse intact, the key parses a private copy of the file's
// bytes in a fresh scratch folder (a path QSettings has never seen), and a
// change goes back to the real file only through QSaveFile, which replaces
// the old file whole or not at all.
class SettingsKey {
public:
    // Opens the file at path for reading and writing, creating it empty (and
    // its folder) when it does not exist yet. isOpen() is false when the file
    // cannot be created, is no regular file, cannot be read or written, is
    // implausibly large, or does not parse as an INI file.
    explicit SettingsKey(const QString& path);
    ~SettingsKey();
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    bool isOpen() const { return m_settings != nullptr; }

    // An invalid QVariant when the value does not exist.
    QVariant value(std::string_view name) const;
    bool contains(std::string_view name) const;

    // Store at once; a failure leaves the file as it was and is not reported.
    void setValue(std::string_view name, const QVariant& wanted);
    void remove(std::string_view name);

    // Larger files are not taken for settings files and are never parsed or
    // rewritten; the program's own file stays below two kilobytes.
    static constexpr qint64 kMaxFileBytes = 1 << 20;

private:
    bool createIfMissing() const;
    bool copyToScratch();
    bool parseScratch();
    bool commit();

    QString m_path;
    QTemporaryDir m_scratch;
    QString m_scratchPath;
    std::unique_ptr<QSettings> m_settings;  // null unless open
};

// QSettings' key for a value name (UTF-8).
QString SettingsKeyName(std::string_view name);
