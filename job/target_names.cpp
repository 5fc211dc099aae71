// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/target_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <QCoreApplication>
#include <QString>
#include <initializer_list>

#include "res/translatable.h"
#include "settings/choices.h"

namespace {

// The window shows these problems in the user's language, the batch command
// (which installs no translation) in English. Names go in as their bytes,
// which need not be UTF-8: each "%1", "%2", ... of text is replaced by that
// value, and no value is searched again.
std::string Said(const char* text, std::initializer_list<std::string> values)
{
    const std::string translated = QCoreApplication::translate("TargetNames", text).toStdString();
    std::string said;
    for (size_t at = 0; at < translated.size(); ++at) {
        const char next = at + 1 < translated.size() ? translated[at + 1] : '\0';
        const size_t index = static_cast<size_t>(next - '1');
        if (translated[at] == '%' && next >= '1' && index < values.size()) {
            said += *(values.begin() + index);
            ++at;
        } else {
            said += translated[at];
        }
    }
    return said;
}

// The characters that the script uses as its field and line separators.
struct Separator {
    char character;
    const char* name;
};
constexpr Separator kSeparators[] = {
    {'\t', QT_TRANSLATE_NOOP("TargetNames", "a tab")},
    {'\n', QT_TRANSLATE_NOOP("TargetNames", "a line feed")},
    {'\r', QT_TRANSLATE_NOOP("TargetNames", "a carriage return")},
};

// The name as the message shows it: separators as \t, \n and \r, so a
// message about a line feed stays on one line.
std::string Shown(std::string_view name)
{
    std::string shown;
    for (const char c : name) {
        switch (c) {
            case '\t':
                shown += "\\t";
                break;
            case '\n':
                shown += "\\n";
                break;
            case '\r':
                shown += "\\r";
                break;
            default:
                shown += c;
        }
    }
    return shown;
}

// 'name', shown; built by appending, which GCC 12's -Wrestrict does not
// mistake for an overlapping copy as it does "'" + text.
std::string Quoted(std::string_view name)
{
    std::string quoted(1, '\'');
    quoted += Shown(name);
    quoted += '\'';
    return quoted;
}

std::string SeparatorProblem(const char* what, std::string_view name)
{
    for (const Separator& separator : kSeparators) {
        if (name.find(separator.character) != std::string_view::npos) {
            return Said(QT_TRANSLATE_NOOP("TargetNames",
                                          "%1 %2 holds %3, which the subtitle script cannot carry"),
                        {Said(what, {}), Quoted(name), Said(separator.name, {})});
        }
    }
    return {};
}

std::string FolderProblem(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return Said(QT_TRANSLATE_NOOP("TargetNames", "the folder %1 is missing"),
                        {Quoted(folder)});
        }
        return Said(QT_TRANSLATE_NOOP("TargetNames", "cannot use the folder %1: %2"),
                    {Quoted(folder), std::generic_category().message(error)});
    }
    if (!S_ISDIR(info.st_mode)) {
        return Said(QT_TRANSLATE_NOOP("TargetNames", "%1 is not a folder"), {Quoted(folder)});
    }
    return {};
}

std::string LengthProblem(const std::string& folder, const std::string& pattern)
{
    errno = 0;
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t longest = LongestTargetName(pattern);
    // -1 with errno untouched: the file system sets no limit.
    if (limit < 0 || longest <= static_cast<size_t>(limit)) {
        return {};
    }
    return Said(QT_TRANSLATE_NOOP("TargetNames",
                                  "the pattern %1 is too long: its file names take up to %2 "
                                  "bytes, and the folder takes names of at most %3"),
                {Quoted(pattern), std::to_string(longest), std::to_string(limit)});
}

}  // namespace

std::string TargetFilePath(std::string_view targetdir, std::string_view pattern,
                           std::string_view suffix)
{
    std::string path(targetdir);
    path += '/';
    path += pattern;
    path += suffix;
    return path;
}

std::string NumberedName(std::string_view pattern, std::string_view suffix, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    std::string name(pattern);
    for (const char c : suffix) {
        name += c == '#' ? std::string_view(digits) : std::string_view(&c, 1);
    }
    return name;
}

std::string OutputListPath(int32_t bit, std::string_view targetdir, std::string_view pattern)
{
    return TargetFilePath(targetdir, pattern, OutputFormatOf(bit)->suffixes[0]);
}

std::string OutputPictureName(int32_t bit, std::string_view pattern, int number)
{
    return NumberedName(pattern, OutputFormatOf(bit)->suffixes[1], number);
}

size_t LongestTargetName(std::string_view pattern)
{
    size_t longest = 0;
    for (const OutputFormat& format : kOutputFormats) {
        for (const std::string_view suffix : format.suffixes) {
            const auto numbers = static_cast<size_t>(std::count(suffix.begin(), suffix.end(), '#'));
            longest = std::max(longest, suffix.size() + numbers * (kLongestEventNumber - 1));
        }
    }
    return pattern.size() + longest;
}

std::string TargetNameProblem(const std::string& folder, const std::string& pattern)
{
    const std::string existing = folder.empty() ? std::string("/") : folder;
    for (std::string problem :
         {SeparatorProblem(QT_TRANSLATE_NOOP("TargetNames", "the folder name"), folder),
          SeparatorProblem(QT_TRANSLATE_NOOP("TargetNames", "the pattern"), pattern),
          FolderProblem(existing)}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return LengthProblem(existing, pattern);
}
