// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_value_codec.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

// Translates names and values between UTF-8 and the escaped text of a settings line. Reading a
// value takes three steps: CodePoints decodes the UTF-8, ValueReader resolves escapes and quotes,
// and Classify tells text, byte block and other kinds apart by a leading '@'. Writing goes the
// other way: the encoder first puts the '@' marks in place, then EscapeValue escapes and quotes
// the result. Names have their own percent escapes and pass through neither ValueReader nor
// EscapeValue.
constexpr char32_t kHighestCodePoint = 0x10FFFF;
constexpr std::string_view kBytesPrefix = "@ByteArray(";
constexpr std::string_view kTextPrefix = "@String(";

bool IsHexDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that IsHexDigit accepts; it does not check. Octal digits have the same
// values, so readNumber uses it for both bases.
int HexValue(char32_t c)
{
    if (c >= '0' && c <= '9') {
        return int(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return int(c - 'a' + 10);
    }
    return int(c - 'A' + 10);
}

// The halves of UTF-16 pairs, which are not characters by themselves and have no place in UTF-8.
bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Each further byte carries six bits behind the mark 0x80: U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code point that starts at text[at], advancing at past it; none for a
// byte that starts no well-formed UTF-8 sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at)
{
    const auto lead = static_cast<uint8_t>(text[at]);
    size_t length = 1;
    char32_t c = lead;
    // The smallest code point that needs this many bytes. It refuses forms longer than necessary:
    // 0xE0 0x80 0xAF would give 0x2F, which is below 0x800.
    char32_t lowest = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, lowest = 0x10000;
    } else if (lead >= 0xE0) {
        length = 3, c = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, c = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0x80) {
        // 0x80 to 0xBF can only continue a sequence, and 0xC0 and 0xC1 could only start a two-byte
        // form of a character that fits in one.
        return std::nullopt;
    }
    // Written as a subtraction from the size, which cannot wrap while at lies inside the text.
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < lowest || c > kHighestCodePoint || IsSurrogate(c)) {
        return std::nullopt;
    }
    // at moves only on success, so after a refusal it still points at the sequence that failed.
    at += length;
    return c;
}

// All or nothing: one refused sequence gives none for the whole text, while empty text gives an
// empty result.
std::optional<std::u32string> CodePoints(std::string_view utf8)
{
    std::u32string out;
    for (size_t at = 0; at < utf8.size();) {
        const auto c = NextCodePoint(utf8, at);
        if (!c) {
            return std::nullopt;
        }
        out += *c;
    }
    return out;
}

void AppendHexEscape(std::string& out, char32_t c)
{
    // Eight digits hold any 32-bit value. std::to_chars adds no leading zeros and no terminator,
    // so the end pointer sets the length: 0x1F becomes \x1f.
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, uint32_t(c), 16).ptr;
    out += "\\x";
    out.append(digits, end);
}

// QSettings' escaping of one value's characters. asUtf8: characters from 0x7F
// up are written as UTF-8 (texts); otherwise as \x escapes (byte blocks, whose
// characters are bytes). After \0 or a \x escape a hex digit is escaped too, as
// it would otherwise read as part of the escape.
std::string EscapeValue(std::u32string_view chars, bool asUtf8)
{
    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (const char32_t c : chars) {
        // Outside quotes a ';' would start a comment and a ',' would make the value a list. They
        // are not escaped; quotes around the whole value protect them.
        if (c == ';' || c == ',' || c == '=') {
            needsQuotes = true;
        }
        if (escapeNextIfHexDigit && IsHexDigit(c)) {
            AppendHexEscape(out, c);
            // The flag stays set, because the escape just written would swallow a following digit
            // too. The characters 0x01, 'a', 'b' become \x1\x61\x62, where \x1ab would read as one
            // character.
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
            case '\0':
                // The reader takes \0 as an octal number of any length, so a '7' right after it
                // would turn the null into character 7.
                out += "\\0", escapeNextIfHexDigit = true;
                break;
            case '\a':
                out += "\\a";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\v':
                out += "\\v";
                break;
            case '"':
            case '\\':
                out += '\\', out += char(c);
                break;
            default:
                if (c <= 0x1F || (c >= 0x7F && !asUtf8)) {
                    AppendHexEscape(out, c);
                    escapeNextIfHexDigit = true;
                } else {
                    AppendUtf8(out, c);
                }
        }
    }
    // ValueReader drops unquoted spaces at both ends, so a text that has them there keeps them
    // only in quotes. A tab needs no such test, as it was written as \t.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        return '"' + out + '"';
    }
    return out;
}

// The characters of a value as QSettings reads them: escapes resolved, quotes
// removed, spaces around unquoted parts dropped. A comma outside quotes makes
// the value a list.
class ValueReader {
public:
    explicit ValueReader(std::u32string_view raw) : m_raw(raw) {}

    // Meant for one call per reader, as it goes on from m_at and adds to m_chars without resetting
    // them. chars() and isList() describe the whole value only when no fault came back.
    std::optional<IniValueFault> read();
    const std::u32string& chars() const { return m_chars; }
    bool isList() const { return m_isList; }

private:
    void skipSpaces();
    bool readEscape();
    void readNumber(int base, size_t maxDigits);
    void chopTrailingSpaces();

    // A view, so the characters must outlive the reader.
    std::u32string_view m_raw;
    size_t m_at = 0;
    std::u32string m_chars;
    size_t m_chopLimit = 0;  // spaces before this index came from escapes or quotes
    bool m_inQuotes = false;
    // Set by the first quotation mark and never cleared; read() then leaves spaces at the end
    // alone.
    bool m_partQuoted = false;
    bool m_isList = false;
    std::optional<IniValueFault> m_fault;
};

void ValueReader::skipSpaces()
{
    while (m_at < m_raw.size() && (m_raw[m_at] == ' ' || m_raw[m_at] == '\t')) {
        ++m_at;
    }
    // Moves the limit up to what has been read so far, so spaces inside a quoted part that has
    // just closed cannot be chopped later.
    m_chopLimit = m_chars.size();
}

void ValueReader::chopTrailingSpaces()
{
    // Stops at the limit: in a\x20 followed by two plain spaces, the escaped space stays and the
    // two plain ones go.
    while (m_chars.size() > m_chopLimit && (m_chars.back() == ' ' || m_chars.back() == '\t')) {
        m_chars.pop_back();
    }
}

// Digits of a \x (any number of them) or octal escape, as QSettings reads
// them; a value beyond Unicode cannot be a character of the text.
void ValueReader::readNumber(int base, size_t maxDigits)
{
    uint64_t value = 0;
    size_t digits = 0;
    while (m_at < m_raw.size() && digits < maxDigits) {
        const char32_t c = m_raw[m_at];
        const bool isDigit = base == 16 ? IsHexDigit(c) : (c >= '0' && c <= '7');
        if (!isDigit) {
            break;
        }
        value = value * uint64_t(base) + uint64_t(HexValue(c));
        // Checked after each digit, so the value is at most 0x10FFFF before the next
        // multiplication and cannot overflow, however many digits follow.
        if (value > kHighestCodePoint) {
            m_fault = IniValueFault{"an escape beyond Unicode"};
            return;
        }
        ++m_at, ++digits;
    }
    // Tested once the number is complete, since d800 may be only the start of a longer number such
    // as d8000.
    if (IsSurrogate(char32_t(value))) {
        m_fault = IniValueFault{"an escape of a lone surrogate"};
        return;
    }
    m_chars += char32_t(value);
}

bool ValueReader::readEscape()
{
    static constexpr std::array<std::pair<char32_t, char32_t>, 11> kNamed{{{'a', '\a'},
                                                                           {'b', '\b'},
                                                                           {'f', '\f'},
                                                                           {'n', '\n'},
                                                                           {'r', '\r'},
                                                                           {'t', '\t'},
                                                                           {'v', '\v'},
                                                                           {'"', '"'},
                                                                           {'?', '?'},
                                                                           {'\'', '\''},
                                                                           {'\\', '\\'}}};
    // Entered with m_at on the backslash and left with m_at behind the whole escape, so read() can
    // go on from there.
    ++m_at;  // the backslash
    if (m_at == m_raw.size()) {
        m_fault = IniValueFault{"a backslash at the end of the line"};
        return false;
    }
    const char32_t c = m_raw[m_at++];
    for (const auto& [name, meaning] : kNamed) {
        if (c == name) {
            m_chars += meaning;
            // Protects a tab written as \t from chopTrailingSpaces, which would take it for
            // padding at the end of the value.
            m_chopLimit = m_chars.size();
            return true;
        }
    }
    // Needs at least one digit after the x; without one, readNumber would add a null character.
    if (c == 'x' && m_at < m_raw.size() && IsHexDigit(m_raw[m_at])) {
        readNumber(16, SIZE_MAX);
    } else if (c >= '0' && c <= '7') {
        // The first digit was already taken as c and belongs to the number: \101 has to be read
        // from its 1 to give 65, 'A'.
        --m_at;
        readNumber(8, SIZE_MAX);
    }
    // Any other escaped character is dropped with its backslash, as QSettings
    // drops it.
    m_chopLimit = m_chars.size();
    return !m_fault;
}

std::optional<IniValueFault> ValueReader::read()
{
    skipSpaces();
    while (m_at < m_raw.size() && !m_fault) {
        const char32_t c = m_raw[m_at];
        if (c == '\\') {
            readEscape();
        } else if (c == '"') {
            ++m_at;
            m_partQuoted = true;
            m_inQuotes = !m_inQuotes;
            if (!m_inQuotes) {
                // Space between a closing quote and what follows is layout, not part of the value.
                skipSpaces();
            }
        } else if (c == ',' && !m_inQuotes) {
            // A list: the program stores none, so only its kind matters.
            m_isList = true;
            // The items run together in m_chars without a separator, which is why DecodeIniValue
            // tests isList() before it looks at the characters.
            ++m_at;
            skipSpaces();
        } else {
            m_chars += c;
            ++m_at;
        }
    }
    if (m_fault) {
        return m_fault;
    }
    if (m_inQuotes) {
        return IniValueFault{"a quotation mark that is not closed"};
    }
    if (!m_partQuoted) {
        chopTrailingSpaces();
    }
    return std::nullopt;
}

std::string Utf8Of(std::u32string_view chars)
{
    std::string out;
    for (const char32_t c : chars) {
        AppendUtf8(out, c);
    }
    return out;
}

bool StartsWith(std::u32string_view chars, std::string_view ascii)
{
    if (chars.size() < ascii.size()) {
        return false;
    }
    for (size_t i = 0; i < ascii.size(); ++i) {
        if (chars[i] != char32_t(static_cast<uint8_t>(ascii[i]))) {
            return false;
        }
    }
    return true;
}

// What the characters of a value stand for, as QSettings tells its kinds
// apart by their leading '@'.
IniValue Classify(std::u32string_view chars)
{
    if (!StartsWith(chars, "@")) {
        return IniText{Utf8Of(chars)};
    }
    // back() is valid because the test above proved a leading '@'. The closing ')' also shows that
    // the value is longer than any prefix ending in '(', so the length minus the prefix minus 1
    // cannot go below 0.
    if (chars.back() == ')') {
        // The prefix has 11 characters, so @ByteArray(ab), 14 long, gives the 2 characters from
        // index 11 on.
        if (StartsWith(chars, kBytesPrefix)) {
            IniBytes block;
            for (const char32_t c :
                 chars.substr(kBytesPrefix.size(), chars.size() - kBytesPrefix.size() - 1)) {
                // QSettings keeps only the low byte's Latin-1 sense: '?' for more.
                block.bytes.push_back(c <= 0xFF ? uint8_t(c) : uint8_t('?'));
            }
            return block;
        }
        if (StartsWith(chars, kTextPrefix)) {
            return IniText{
                Utf8Of(chars.substr(kTextPrefix.size(), chars.size() - kTextPrefix.size() - 1))};
        }
        for (const std::string_view other :
             {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
            if (StartsWith(chars, other)) {
                return IniOtherKind{};
            }
        }
        // Compared as a whole, since this form has nothing between its parentheses.
        if (chars == U"@Invalid()") {
            return IniOtherKind{};
        }
    }
    // Undoes the doubling by EncodeIniText: @@home is the text @home. A doubled text ending in ')'
    // gets here too, as its second '@' matches none of the prefixes above.
    if (StartsWith(chars, "@@")) {
        return IniText{Utf8Of(chars.substr(1))};
    }
    // An '@' that begins no known form is an ordinary character, so the text is kept whole.
    return IniText{Utf8Of(chars)};
}

}  // namespace

std::string EncodeIniName(std::string_view utf8Name)
{
    const auto chars = CodePoints(utf8Name).value_or(std::u32string());
    std::string out;
    for (const char32_t c : chars) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        char digits[16];
        if (c == '/') {
            out += '\\';
        } else if (plain) {
            out += char(c);
        } else if (c <= 0xFF) {
            // Up to U+00FF two digits are enough: a space becomes %20 and U+00E9 becomes %E9, the
            // code point and not its UTF-8 bytes.
            std::snprintf(digits, sizeof digits, "%%%02X", unsigned(c));
            out += digits;
        } else if (c <= 0xFFFF) {
            std::snprintf(digits, sizeof digits, "%%U%04X", unsigned(c));
            out += digits;
        } else {
            // QSettings escapes each half of the UTF-16 surrogate pair.
            const char32_t offset = c - 0x10000;
            // For U+1F600 the offset is 0xF600; its upper bits give D83D and its lower ten DE00,
            // written as %UD83D%UDE00.
            std::snprintf(digits, sizeof digits, "%%U%04X", unsigned(0xD800 + (offset >> 10)));
            out += digits;
            std::snprintf(digits, sizeof digits, "%%U%04X", unsigned(0xDC00 + (offset & 0x3FF)));
            out += digits;
        }
    }
    return out;
}

std::string DecodeIniName(std::string_view key)
{
    std::string out;
    for (size_t at = 0; at < key.size();) {
        if (key[at] == '\\') {
            out += '/';
            ++at;
            continue;
        }
        // Where the digits would start if this is an escape: %20 has 2 digits from index 1, %U0416
        // has 4 from index 2. Both are worked out for every character but count only after a '%'.
        const size_t digitsAt = at + 1 + (at + 1 < key.size() && key[at + 1] == 'U' ? 1 : 0);
        const size_t digits = digitsAt == at + 2 ? 4 : 2;
        unsigned value = 0;
        // digitsAt is at most the key's size, so the subtraction cannot wrap. A '%' too close to
        // the end is no escape.
        bool escaped = key[at] == '%' && key.size() - digitsAt >= digits && digitsAt < key.size();
        for (size_t i = 0; escaped && i < digits; ++i) {
            escaped = IsHexDigit(char32_t(key[digitsAt + i]));
            value = value * 16 + (escaped ? unsigned(HexValue(char32_t(key[digitsAt + i]))) : 0);
        }
        if (escaped) {
            // The number is a code point, so %E9 adds the two bytes 0xC3 0xA9.
            AppendUtf8(out, char32_t(value));
            at = digitsAt + digits;
        } else {
            // Copies one byte, which carries UTF-8 through unchanged and leaves a '%' without its
            // digits as it stands: %4 stays %4.
            out += key[at++];
        }
    }
    return out;
}

std::string EncodeIniText(std::string_view utf8Text)
{
    std::u32string chars = CodePoints(utf8Text).value_or(std::u32string());
    if (!chars.empty() && chars.front() == '@') {
        // Without the second '@', a text such as @Invalid() would come back from Classify as
        // another kind instead of text.
        chars.insert(chars.begin(), '@');
    }
    return EscapeValue(chars, true);
}

std::string EncodeIniBytes(std::span<const uint8_t> bytes)
{
    // Goes straight to EscapeValue and not through EncodeIniText, which would double the '@' and
    // turn the block into a text. The bytes 0x00 0x41 give @ByteArray(\0\x41), the 'A' escaped
    // because it follows \0.
    std::u32string chars(kBytesPrefix.begin(), kBytesPrefix.end());
    chars.append(bytes.begin(), bytes.end());
    chars += ')';
    return EscapeValue(chars, false);
}

std::string EncodeIniInteger(int32_t value)
{
    // Digits and a minus sign need neither escapes nor quotes.
    return std::to_string(value);
}

std::variant<IniValue, IniValueFault> DecodeIniValue(std::string_view raw)
{
    const auto chars = CodePoints(raw);
    if (!chars) {
        return IniValueFault{"bytes that are not UTF-8"};
    }
    // The reader only views the decoded characters, so chars has to stay alive until Classify has
    // copied what it needs.
    ValueReader reader(*chars);
    if (auto fault = reader.read()) {
        return *fault;
    }
    if (reader.isList()) {
        // Not a fault: a list is well formed but of no use to the program, so IniDocument::Parse
        // accepts such a line, while a fault in the General section makes it refuse the file.
        return IniOtherKind{};
    }
    return Classify(reader.chars());
}
