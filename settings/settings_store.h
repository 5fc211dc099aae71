#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_key.h"

// The program's named values, kept in one INI file per user that QSettings
// reads and writes. Every operation opens the file, does its one read, write
// or delete and closes it again; nothing is cached between calls.
//
// Three kinds of value, each in its own form in the file:
//   integer     32-bit, written as its decimal digits             step=2
//   text        UTF-8 characters, quoted or escaped by QSettings  df02="d, MMMM"
//   byte block  the bytes as they are, in QSettings' byte form    x=@ByteArray(...)
// A 4-byte byte block also reads as an integer (least significant byte
// first). Integers and texts share the plain form, so a text that is a
// decimal number reads as that integer too; no name is used for both kinds,
// so only a hand-edited file can make the difference matter.
//
// When the file cannot be used (see SettingsKey) reads answer their
// fallbacks and writes and deletes do nothing; nothing is shown or reported.

// ORLECTO_SETTINGS when it is set and not empty, else
// $XDG_CONFIG_HOME/Brenmo/Orlecto.conf ($HOME/.config when that is unset).
QString settingsFilePath();

// The settings file opened for one operation, or null when it cannot be used.
std::unique_ptr<SettingsKey> openSettingsKey();

// The stored integer: a value written by writeIntValue, a decimal within 32
// bits (signed or unsigned), or a byte block of exactly 4 bytes; otherwise
// fallback.
int32_t readIntValue(std::string_view name, int32_t fallback);
void writeIntValue(std::string_view name, int32_t value);

// The stored text when it has at most maxChars characters (code points, not
// bytes); a missing value, one of another kind, or a longer text reads as
// fallback.
std::string readTextValue(std::string_view name, size_t maxChars, std::string_view fallback);
// Stores text up to its first NUL, if it holds one.
void writeTextValue(std::string_view name, std::string_view text);

// The stored bytes (as many as were written, at most maxBytes); none for a
// missing value, one of another kind, or one larger than maxBytes.
std::optional<std::vector<uint8_t>> readBinaryValue(std::string_view name, size_t maxBytes);
void writeBinaryValue(std::string_view name, std::span<const uint8_t> bytes);

// Removes the value; a missing value leaves the file untouched.
void deleteValue(std::string_view name);
