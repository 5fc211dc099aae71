// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

// A line of the settings file that cannot be read.
struct SettingsFileProblem {
    std::string path;
    int line = 0;      // counted from 1
    std::string what;  // what is wrong with the line, for the batch command

    // The program's text for it (string 143), naming the file and the line.
    std::string message() const;
};

enum class SettingsAccess {
    ReadWrite,  // the program: a missing file is created; a save may follow
    ReadOnly,   // the batch command: the file is never created or written
};

// One opening of the settings file: read and parsed once; values are read
// and changed in memory, and save() writes the changes back in one go.
//
// Three kinds of value, each in QSettings' form:
//   integer     32-bit, written as its decimal digits             step=2
//   text        UTF-8 characters, quoted or escaped               df02="d, MMMM"
//   byte block  the bytes as they are, in QSettings' byte form    x=@ByteArray(...)
// A 4-byte byte block also reads as an integer (least significant byte
// first). Integers and texts share the plain form, so a text that is a
// decimal number reads as that integer too; no name is used for both kinds,
// so only a hand-edited file can make the difference matter.
//
// A file that cannot be used (it cannot be created, is no regular file,
// cannot be read, or for ReadWrite written, is implausibly large, or has a
// line that cannot be read) reads as holding nothing, and save() leaves it.
class SettingsFile {
public:
    SettingsFile(std::string path, SettingsAccess access);

    bool usable() const { return m_document.has_value(); }
    // Set when the file was refused for a line that cannot be read.
    const std::optional<SettingsFileProblem>& problem() const { return m_problem; }
    // Whether the file could be read at all (a missing file, or no path,
    // opened ReadOnly reads as empty).
    bool readable() const { return m_readable; }
    // Why a file that is there could not be read, for the batch command: the
    // system's reason ("Permission denied"), or that it is too large or no
    // regular file. Empty when it was read (even with a line it refused).
    const std::string& refusal() const { return m_refusal; }

    bool contains(std::string_view name) const;
    // The stored integer: a decimal within 32 bits (signed or unsigned) or a
    // byte block of exactly 4 bytes; none otherwise.
    std::optional<int32_t> intValue(std::string_view name) const;
    // The stored text when it has at most maxChars characters (code points),
    // up to its first NUL; none for a value of another kind or a longer text.
    std::optional<std::string> textValue(std::string_view name, size_t maxChars) const;
    // The stored bytes when there are at most maxBytes of them.
    std::optional<std::vector<uint8_t>> binaryValue(std::string_view name, size_t maxBytes) const;

    // Changes in memory; a value that already holds what is written stays as
    // its line stands.
    void writeInt(std::string_view name, int32_t value);
    void writeText(std::string_view name, std::string_view text);  // up to its first NUL
    void writeBinary(std::string_view name, std::span<const uint8_t> bytes);
    void remove(std::string_view name);

    // Writes the changed file in place of the old one, whole or not at all.
    // True when it was written or there was nothing to write.
    bool save();

    // Larger files are not taken for settings files and are never parsed or
    // rewritten; the program's own file stays below two kilobytes.
    static constexpr size_t kMaxFileBytes = 1 << 20;

private:
    void readAsMissing();
    bool load(int fd);
    bool refuse(std::string why);

    std::string m_path;
    SettingsAccess m_access;
    mode_t m_mode = 0644;
    bool m_readable = false;
    bool m_byteOrderMark = false;  // kept in front of the file on a save
    std::string m_refusal;
    std::optional<IniDocument> m_document;
    std::optional<SettingsFileProblem> m_problem;
};
