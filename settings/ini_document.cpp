// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_document.h"

#include "settings/ini_value_codec.h"

namespace {

// Keeps a settings file as separate lines, so that one value can be changed while the other lines
// stay as they were read. Parse cuts the bytes at line feeds and has parseLine sort each line into
// header, value or neither, passing a flag from line to line that tells whether the General
// section is open. Lookups go through lastLineOf, so the last of several lines with one name
// counts. A line's value offsets index its own text, so text and offsets are replaced together.
// bytes() joins the lines again.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The result is a view into the caller's text, so it lives only as long as that text. A line of
// nothing but spaces gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds only A to Z, so the match does not depend on the locale: "GENERAL" and "general" are the
// same section.
bool IsGeneralSection(std::string_view name)
{
    constexpr std::string_view kGeneral = "general";
    if (name.size() != kGeneral.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
        if (c != kGeneral[i]) {
            return false;
        }
    }
    return true;
}

// Expects trimmed text, as only the first character is looked at. Blank text counts too, which
// lets parseLine use it for the rest of a header line.
bool IsComment(std::string_view text)
{
    return text.empty() || text.front() == '#' || text.front() == ';';
}

// Where the '=' and the end of a value line lie, by QSettings' rules: a
// backslash escapes the next character, quotes hide '=' and ';', and a ';'
// outside quotes starts a comment that ends the line.
struct ValueLineShape {
    size_t equals = std::string_view::npos;
    size_t end = 0;
};

// One pass from left to right finds both places: for a=1;x the '=' is at 1 and the end at 3, so
// the value is the single character between them.
std::variant<ValueLineShape, std::string> ShapeOfValueLine(std::string_view text)
{
    ValueLineShape shape{std::string_view::npos, text.size()};
    bool inQuotes = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\\') {
            if (at + 1 == text.size()) {
                return std::string("a backslash at the end of the line");
            }
            // Steps over the escaped character, so \" does not open or close quotes and \; does
            // not end the value.
            ++at;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '=' && !inQuotes && shape.equals == std::string_view::npos) {
            // Only the first '=' separates; later ones are part of the value.
            shape.equals = at;
        } else if (c == ';' && !inQuotes) {
            shape.end = at;
            break;
        }
    }
    if (inQuotes) {
        return std::string("a quotation mark that is not closed");
    }
    // A ';' ahead of the first '=' ends the scan early, so a;b=1 is refused here as well.
    if (shape.equals == std::string_view::npos || shape.equals > shape.end) {
        return std::string("no '=' between a name and its value");
    }
    return shape;
}

}  // namespace

// The flag inGeneral goes in and out: a header sets it for the lines that follow, a value line
// copies it. Errors leave with line number 0, which Parse fills in.
std::optional<IniDocument::SyntaxError> IniDocument::parseLine(Line& line, bool& inGeneral)
{
    std::string_view text = line.text;
    // The carriage return is cut from the view only. It stays in line.text, so bytes() gives the
    // line back with its old ending.
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    const std::string_view content = Trimmed(text);
    if (IsComment(content)) {
        return std::nullopt;
    }
    if (content.front() == '[') {
        const size_t close = content.find(']');
        if (close == std::string_view::npos) {
            return SyntaxError{0, "a section name without its closing ']'"};
        }
        if (!IsComment(Trimmed(content.substr(close + 1)))) {
            return SyntaxError{0, "text after the section name"};
        }
        line.isHeader = true;
        inGeneral = line.inGeneral = IsGeneralSection(Trimmed(content.substr(1, close - 1)));
        return std::nullopt;
    }
    // Measured on text, not on the trimmed content: both offsets are kept as indexes into
    // line.text, and leading spaces cut off would shift them.
    const auto shape = ShapeOfValueLine(text);
    if (const auto* what = std::get_if<std::string>(&shape)) {
        return SyntaxError{0, *what};
    }
    const auto& [equals, end] = std::get<ValueLineShape>(shape);
    line.name = DecodeIniName(Trimmed(text.substr(0, equals)));
    line.valueAt = equals + 1;
    line.valueEnd = end;
    line.inGeneral = inGeneral;
    // Only the General section's values are ever read; other sections belong
    // to someone else and are kept as they stand.
    if (inGeneral) {
        // The decoded value is not kept. Decoding here makes Parse refuse an unreadable value at
        // once, with its line number.
        const auto value = DecodeIniValue(text.substr(line.valueAt, end - line.valueAt));
        if (const auto* fault = std::get_if<IniValueFault>(&value)) {
            return SyntaxError{0, fault->what};
        }
    }
    return std::nullopt;
}

std::variant<IniDocument, IniDocument::SyntaxError> IniDocument::Parse(std::string_view bytes)
{
    IniDocument document;
    bool inGeneral = true;  // lines before the first header belong to it
    int number = 0;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        Line line;
        line.text = bytes.substr(0, end);
        // Without a line feed the rest is the last line. Adding 1 to npos would wrap to 0, remove
        // nothing and loop for ever.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        ++number;
        if (auto error = parseLine(line, inGeneral)) {
            error->line = number;
            return *error;
        }
        document.m_lines.push_back(std::move(line));
    }
    return document;
}

std::optional<size_t> IniDocument::lastLineOf(std::string_view name) const
{
    // Counting down with the test before the decrement also works for an empty document, where an
    // unsigned index could not go below 0.
    for (size_t i = m_lines.size(); i-- > 0;) {
        if (m_lines[i].inGeneral && m_lines[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> IniDocument::rawValue(std::string_view name) const
{
    const auto at = lastLineOf(name);
    if (!at) {
        return std::nullopt;
    }
    const Line& line = m_lines[*at];
    // A view into the stored line, still escaped; it must not be used after the document changes.
    return std::string_view(line.text).substr(line.valueAt, line.valueEnd - line.valueAt);
}

// The index a new value line takes: in the first General section that holds
// values (or else the first one with a header), after the last value whose
// name sorts before the new one, or first in the section when none does. A
// file without a General section gets one ahead of its first section, as
// QSettings writes General first.
size_t IniDocument::placeForNewValue(std::string_view name)
{
    std::optional<size_t> header;
    std::optional<size_t> after;
    std::optional<size_t> first;
    bool inSection = true;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.isHeader) {
            // Only a section that has shown a value ends the search; an empty General section is
            // passed over in case a later one holds values.
            if (first) {
                break;  // the first section with values has ended
            }
            inSection = line.inGeneral;
            if (inSection && !header) {
                header = i;
            }
        } else if (inSection && line.name) {
            first = first.value_or(i);
            if (*line.name < name) {
                after = i;
            }
        }
    }
    if (after) {
        return *after + 1;
    }
    if (first) {
        return *first;
    }
    if (header) {
        return *header + 1;
    }
    size_t firstHeader = 0;
    while (firstHeader < m_lines.size() && !m_lines[firstHeader].isHeader) {
        ++firstHeader;
    }
    std::vector<Line> section(1);
    section[0].text = "[General]";
    section[0].isHeader = section[0].inGeneral = true;
    if (firstHeader < m_lines.size()) {
        section.emplace_back();  // the blank line QSettings puts between sections
    }
    // With [Other] at index 1, the new header and blank line take 1 and 2 and the result is 2, so
    // the value lands between them.
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(firstHeader), section.begin(), section.end());
    return firstHeader + 1;
}

IniDocument::Line IniDocument::valueLine(std::string_view name, std::string_view raw,
                                         bool carriageReturn)
{
    Line line;
    line.text = EncodeIniName(name) + '=';
    line.valueAt = line.text.size();
    line.text += raw;
    // Taken before the carriage return is added, so the value never includes it: step=2 has its
    // value from 5 to 6 with either line ending.
    line.valueEnd = line.text.size();
    if (carriageReturn) {
        line.text += '\r';
    }
    line.inGeneral = true;
    line.name = std::string(name);
    return line;
}

void IniDocument::setRawValue(std::string_view name, std::string_view raw)
{
    if (const auto at = lastLineOf(name)) {
        Line& line = m_lines[*at];
        // The same raw text returns before m_changed is set, so writing back an unchanged value
        // leaves the document unchanged.
        if (std::string_view(line.text).substr(line.valueAt, line.valueEnd - line.valueAt) == raw) {
            return;
        }
        line = valueLine(name, raw, !line.text.empty() && line.text.back() == '\r');
    } else {
        // Found in a statement of its own, because placeForNewValue may insert a section, which
        // would invalidate an iterator taken earlier.
        const size_t place = placeForNewValue(name);
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(place), valueLine(name, raw, false));
    }
    m_changed = true;
}

void IniDocument::remove(std::string_view name)
{
    // Searches again after each erase, as the indexes have shifted. Stopping after one would let
    // an earlier duplicate become the value.
    for (auto at = lastLineOf(name); at; at = lastLineOf(name)) {
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(*at));
        m_changed = true;
    }
}

std::string IniDocument::bytes() const
{
    std::string out;
    for (const Line& line : m_lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}
