// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A settings file as lines: the values of its General section (the lines
// before the first section header and every section named "General", in any
// case), and every other line kept as it stands: comments (lines starting
// with '#' or ';'), blank lines, other sections. A change touches only the
// lines of the value it changes, so a file that QSettings wrote, whose names
// are sorted, keeps the order QSettings would give it, and a hand-written
// file keeps its comments and layout.
class IniDocument {
public:
    struct SyntaxError {
        int line = 0;  // counted from 1
        std::string what;
    };

    static std::variant<IniDocument, SyntaxError> Parse(std::string_view bytes);

    // The raw text of the value, as it stands after the '=' of its last line
    // in the General section; none when no line names it.
    std::optional<std::string_view> rawValue(std::string_view name) const;

    // Gives the value's last line the raw text (the value is then read from
    // there), or adds a line for it after the names that sort before it.
    void setRawValue(std::string_view name, std::string_view raw);
    // Removes every line of the value.
    void remove(std::string_view name);

    // Whether a change was made since parsing; bytes() is the changed file.
    bool changed() const { return m_changed; }
    void markSaved() { m_changed = false; }
    std::string bytes() const;

private:
    struct Line {
        std::string text;  // without its line feed
        bool isHeader = false;
        bool inGeneral = false;           // a header of the General section, or a value in it
        std::optional<std::string> name;  // for value lines, decoded
        size_t valueAt = 0;               // where the raw value starts and ends in text
        size_t valueEnd = 0;
    };

    static std::optional<SyntaxError> parseLine(Line& line, bool& inGeneral);
    static Line valueLine(std::string_view name, std::string_view raw, bool carriageReturn);
    std::optional<size_t> lastLineOf(std::string_view name) const;
    size_t placeForNewValue(std::string_view name);

    std::vector<Line> m_lines;
    bool m_changed = false;
};
