#include "settings/settings_store.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>

namespace {

constexpr size_t kIntegerBytes = 4;

std::optional<int32_t> IntegerFromBytes(const QByteArray& bytes)
{
    if (bytes.size() != static_cast<qsizetype>(kIntegerBytes)) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < kIntegerBytes; ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[static_cast<qsizetype>(i)]))
                 << (8 * i);
    }
    return static_cast<int32_t>(value);
}

// A decimal within 32 bits; unsigned values above INT32_MAX keep their bits,
// as the unsigned fields of the settings record are stored through int32_t.
std::optional<int32_t> IntegerFromDecimal(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < INT32_MIN || value > static_cast<qlonglong>(UINT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

size_t CountCodePoints(std::string_view utf8)
{
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; }));
}

std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

}  // namespace

QString settingsFilePath()
{
    const QString chosen = qEnvironmentVariable("ORLECTO_SETTINGS");
    if (!chosen.isEmpty()) {
        return chosen;
    }
    const QString configFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configFolder.isEmpty()) {
        return {};
    }
    return configFolder + QStringLiteral("/Brenmo/Orlecto.conf");
}

std::unique_ptr<SettingsKey> openSettingsKey()
{
    auto key = std::make_unique<SettingsKey>(settingsFilePath());
    if (!key->isOpen()) {
        return nullptr;
    }
    return key;
}

int32_t readIntValue(std::string_view name, int32_t fallback)
{
    const auto key = openSettingsKey();
    if (!key) {
        return fallback;
    }
    const QVariant stored = key->value(name);
    std::optional<int32_t> value;
    if (stored.typeId() == QMetaType::QByteArray) {
        value = IntegerFromBytes(stored.toByteArray());
    } else if (stored.typeId() == QMetaType::QString) {
        value = IntegerFromDecimal(stored.toString());
    }
    return value.value_or(fallback);
}

void writeIntValue(std::string_view name, int32_t value)
{
    if (const auto key = openSettingsKey()) {
        key->setValue(name, QVariant(static_cast<int>(value)));
    }
}

std::string readTextValue(std::string_view name, size_t maxChars, std::string_view fallback)
{
    const auto key = openSettingsKey();
    if (!key) {
        return std::string(fallback);
    }
    const QVariant stored = key->value(name);
    if (stored.typeId() != QMetaType::QString) {
        return std::string(fallback);
    }
    const std::string text(UpToNul(stored.toString().toStdString()));
    if (CountCodePoints(text) > maxChars) {
        return std::string(fallback);
    }
    return text;
}

void writeTextValue(std::string_view name, std::string_view text)
{
    if (const auto key = openSettingsKey()) {
        const std::string_view stored = UpToNul(text);
        key->setValue(name,
                      QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size())));
    }
}

std::optional<std::vector<uint8_t>> readBinaryValue(std::string_view name, size_t maxBytes)
{
    const auto key = openSettingsKey();
    if (!key) {
        return std::nullopt;
    }
    const QVariant stored = key->value(name);
    if (stored.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    const QByteArray bytes = stored.toByteArray();
    if (static_cast<size_t>(bytes.size()) > maxBytes) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void writeBinaryValue(std::string_view name, std::span<const uint8_t> bytes)
{
    if (const auto key = openSettingsKey()) {
        key->setValue(name, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));
    }
}

void deleteValue(std::string_view name)
{
    if (const auto key = openSettingsKey()) {
        key->remove(name);
    }
}
