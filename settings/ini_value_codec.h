// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The text forms of names and values in the settings file, exactly as QSettings
// writes them in its INI format, so files it wrote read the same and a value
// written back unchanged gives the same bytes:
//   name        letters, digits, '_', '-', '.' as they are; '/' as '\'; any
//               other character as %XX (up to U+00FF) or %UXXXX
//   text        UTF-8, C-style escapes for control characters, '"' and '\',
//               quoted when it holds ';', ',' or '=' or starts or ends with a
//               space; a leading '@' doubled
//   byte block  @ByteArray(...) with each byte a character, escaped as \xNN
//               from 0x7F up and below 0x20
//   integer     its decimal digits, a text like any other

std::string EncodeIniName(std::string_view utf8Name);
// The name a line's key stands for (UTF-8); the key as it stands in the line,
// without the spaces around it.
std::string DecodeIniName(std::string_view key);

std::string EncodeIniText(std::string_view utf8Text);
std::string EncodeIniBytes(std::span<const uint8_t> bytes);
std::string EncodeIniInteger(int32_t value);

struct IniText {
    std::string utf8;
};
struct IniBytes {
    std::vector<uint8_t> bytes;
};
// A form the program never writes: a list (an unquoted comma), a serialized Qt
// value (@Variant, @Rect, ...), or @Invalid().
struct IniOtherKind {};
using IniValue = std::variant<IniText, IniBytes, IniOtherKind>;

// Why a value cannot be read.
struct IniValueFault {
    std::string what;
};

// The value of a line: everything after its '=' up to a comment that follows
// it, without the line's end.
std::variant<IniValue, IniValueFault> DecodeIniValue(std::string_view raw);
