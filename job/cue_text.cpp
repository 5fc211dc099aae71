// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/cue_text.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "platform/clock_text.h"
#include "render/formatted_text.h"

namespace {

// "HH:MM:SS" then the separator and the fraction in the given digits.
std::string clockText(int64_t units, int64_t unitsPerSecond, char separator, int digits)
{
    // A negative time becomes 0 before the cast, which would otherwise turn it into a huge one.
    // The remainder counts units, so digits must fit unitsPerSecond: 2 for 100, 3 for 1000. 1501
    // ms splits into 1 s and 501.
    const auto whole = static_cast<uint64_t>(std::max<int64_t>(units, 0));
    const auto perSecond = static_cast<uint64_t>(unitsPerSecond);
    return ClockText(whole / perSecond, separator, digits, whole % perSecond);
}

// False for an empty line. Only ASCII blanks count as invisible; the bytes of a multi-byte UTF-8
// character never match them, so a no-break space is visible.
bool hasVisibleCharacter(const std::string& line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return c != ' ' && c != '\t' && c != '\f' && c != '\v'; });
}

// A fraction of the frame as a WebVTT percentage: 0 to 100, at most three
// decimals, no trailing zeros.
std::string percentText(double fraction)
{
    // NaN is caught first because clamp would let it through; infinities end up at 0 or 100.
    const double percent = std::isnan(fraction) ? 0.0 : std::clamp(fraction * 100, 0.0, 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", percent);
    std::string out = text;
    // 12.500 becomes 12.5, and 50.000 becomes "50." and then 50. The point stops the erasing, so
    // 100.000 keeps the zeros of 100.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') {
        out.pop_back();
    }
    return out + '%';
}

// A character and the text written in its place.
struct CharacterReference {
    char character;
    std::string_view reference;
};

// Goes over the input once and never over its own output, so the '&' of an inserted reference is
// not escaped again: '<' gives "&lt;", not "&amp;lt;". Characters without an entry are copied as
// they are.
std::string withReferences(std::string_view text, std::span<const CharacterReference> references)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto found =
            std::find_if(references.begin(), references.end(),
                         [c](const CharacterReference& r) { return r.character == c; });
        if (found == references.end()) {
            out += c;
        } else {
            out += found->reference;
        }
    }
    return out;
}

}  // namespace

std::string SpumuxTime(int64_t hundredths)
{
    // 12345 hundredths are 123 s and 45, written 00:02:03.45.
    return clockText(hundredths, 100, '.', 2);
}

std::string SrtTime(int64_t milliseconds)
{
    return clockText(milliseconds, 1000, ',', 3);
}

std::string VttTime(int64_t milliseconds)
{
    return clockText(milliseconds, 1000, '.', 3);
}

std::vector<std::string> CaptionLines(std::string_view caption)
{
    QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // CR LF is replaced first so that the pair counts as one break; a CR left over is a break of
    // its own.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::vector<std::string> lines;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        std::string line = ProcessMnemonics(raw).text.toStdString();
        // Tested after the mnemonics are processed, since a line holding just a single '&' has
        // nothing left to show.
        if (hasVisibleCharacter(line)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string EscapeVtt(std::string_view line)
{
    static constexpr CharacterReference kVttReferences[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}};
    return withReferences(line, kVttReferences);
}

std::string BreakTimingArrows(std::string_view line)
{
    std::string out(line);
    // The search resumes after the inserted space and the '>', four characters on. "--->" matches
    // from its second dash and becomes "--- >".
    for (size_t at = out.find("-->"); at != std::string::npos; at = out.find("-->", at + 4)) {
        out.insert(at + 2, 1, ' ');
    }
    return out;
}

std::string ShowSrtMarkupAsText(std::string_view line)
{
    constexpr std::string_view kZeroWidthSpace = "\xe2\x80\x8b";  // U+200B in UTF-8
    constexpr std::string_view kLibassEscaped = "Nnh{}";
    std::string out;
    out.reserve(line.size());
    for (size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        // Handled apart from the rest because the brace gains a backslash before it as well as the
        // space after it.
        if (c == '{') {
            out += "\\{";
            out += kZeroWidthSpace;
            continue;
        }
        out += c;
        // A backslash before any other character, as in "C:\temp", or at the end of the line stays
        // untouched. In "\{" the space goes between the text's own backslash and the one added for
        // the brace, so the two do not pair up.
        const bool escapes = c == '\\' && at + 1 < line.size() &&
                             kLibassEscaped.find(line[at + 1]) != std::string_view::npos;
        if (c == '<' || escapes) {
            out += kZeroWidthSpace;
        }
    }
    return out;
}

std::string EscapeXmlAttribute(std::string_view text)
{
    static constexpr CharacterReference kXmlReferences[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};
    return withReferences(text, kXmlReferences);
}

std::string VttCueSettings(double x, double y, int32_t align)
{
    // The flags are tested as bits, right first; with neither set the caption is left-aligned.
    const char* alignment = (align & kDtRight) ? "right" : (align & kDtCenter) ? "center" : "left";
    // An x of 0.5 and a y of 0.125 give "position:50% line:12.5%".
    return "position:" + percentText(x) + " line:" + percentText(y) + " align:" + alignment;
}

std::string SrtCueBody(const std::vector<std::string>& lines)
{
    std::string body;
    for (const std::string& line : lines) {
        // An empty body stands for "no line yet", which holds because lines from CaptionLines are
        // never empty. No line feed follows the last line.
        if (!body.empty()) {
            body += '\n';
        }
        body += BreakTimingArrows(ShowSrtMarkupAsText(line));
    }
    return body;
}
