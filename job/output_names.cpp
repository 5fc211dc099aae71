// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "job/target_names.h"
#include "platform/output_file.h"
#include "settings/choices.h"

namespace {

// Whether name is "<pattern><suffix>" with an event number of the job's
// form for the '#' (at least four digits, no other leading zeros).
bool MatchesSuffix(std::string_view pattern, std::string_view suffix, std::string_view name)
{
    const size_t hash = suffix.find('#');
    if (hash == std::string_view::npos) {
        return name.size() == pattern.size() + suffix.size() && name.starts_with(pattern) &&
               name.ends_with(suffix);
    }
    const std::string_view before = suffix.substr(0, hash);
    const std::string_view after = suffix.substr(hash + 1);
    const size_t fixed = pattern.size() + before.size() + after.size();
    if (name.size() <= fixed || name.size() > fixed + kLongestEventNumber ||
        name.substr(0, pattern.size()) != pattern ||
        name.substr(pattern.size(), before.size()) != before || !name.ends_with(after)) {
        return false;
    }
    const std::string_view digits = name.substr(pattern.size() + before.size(), name.size() - fixed);
    int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= INT32_MAX &&
           NumberedName(pattern, suffix, static_cast<int>(number)) == name;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

namespace {

// The row of the chosen outputs that gives a file of this name; none when no
// row does.
const OutputFormat* OutputOfName(int32_t formats, std::string_view pattern, std::string_view name)
{
    for (const OutputFormat& format : kOutputFormats) {
        if (!format.written || (formats & format.bit) == 0) {
            continue;
        }
        for (const std::string_view suffix : format.suffixes) {
            if (!suffix.empty() && MatchesSuffix(pattern, suffix, name)) {
                return &format;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool IsOutputName(int32_t formats, std::string_view pattern, std::string_view name)
{
    return OutputOfName(formats, pattern, name) != nullptr;
}

// One pass over the folder: the pictures' names cannot be listed in advance,
// as the number of runs is only known at the end. A folder that cannot be
// read is left to the outputs' own opening, which names the failure.
std::optional<OutputInTheWay> FindOutputInTheWay(int32_t formats, const std::string& folder,
                                                 const std::string& pattern)
{
    const std::string existing = folder.empty() ? std::string("/") : folder;
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(existing.c_str()));
    if (!directory) {
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(directory.get())) {
        const OutputFormat* output =
            entry->d_type == DT_REG ? nullptr : OutputOfName(formats, pattern, entry->d_name);
        if (output == nullptr) {
            continue;
        }
        const std::string path = TargetFilePath(folder, entry->d_name, "");
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            continue;  // gone since: nothing stands in the way
        }
        if (output->folder && S_ISDIR(info.st_mode)) {
            continue;  // an earlier run's folder, which the output replaces
        }
        if (const int refusal = OutputNameRefusal(info); refusal != 0) {
            return OutputInTheWay{path, refusal};
        }
    }
    return std::nullopt;
}
