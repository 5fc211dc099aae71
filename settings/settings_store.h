// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's named values, kept in one INI file per user (see
// SettingsFile for the forms of the values). Each operation here opens the
// file, does its one read, write or delete and, for a change, writes the file
// once; nothing is cached between calls. The settings record opens the file
// once for all its values instead (settings/persisted_values.h).
//
// When the file cannot be used reads answer their fallbacks and writes and
// deletes do nothing; nothing is shown or reported.

// ORLECTO_SETTINGS when it is set and not empty, else
// $XDG_CONFIG_HOME/Brenmo/Orlecto.conf ($HOME/.config when that is unset).
// The path's bytes as the system takes them, whether or not they are UTF-8.
std::string settingsFilePathBytes();
// The same decoded, for showing.
QString settingsFilePath();

int32_t readIntValue(std::string_view name, int32_t fallback);
void writeIntValue(std::string_view name, int32_t value);

// A missing value, one of another kind, or a text of more than maxChars
// characters reads as fallback.
std::string readTextValue(std::string_view name, size_t maxChars, std::string_view fallback);
// Stores text up to its first NUL, if it holds one.
void writeTextValue(std::string_view name, std::string_view text);

// The stored bytes (as many as were written, at most maxBytes); none for a
// missing value, one of another kind, or one larger than maxBytes.
std::optional<std::vector<uint8_t>> readBinaryValue(std::string_view name, size_t maxBytes);
void writeBinaryValue(std::string_view name, std::span<const uint8_t> bytes);

// Removes the value; a missing value leaves the file untouched.
void deleteValue(std::string_view name);
