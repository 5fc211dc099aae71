// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/left_over_files.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "job/target_names.h"
#include "settings/choices.h"

namespace {

// What the notes call one picture of an output.
const char* PictureWord(int32_t bit)
{
    switch (bit) {
        case kFormatSst:
            return "bitmap";
        case kFormatSpumux:
            return "PNG";
        default:
            return "picture";
    }
}

// The event number of a picture name the job would give pattern's events
// with that suffix; none for any other name.
std::optional<int> EventNumberOf(std::string_view name, std::string_view pattern,
                                 std::string_view suffix)
{
    const size_t hash = suffix.find('#');
    if (hash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view before = suffix.substr(0, hash);
    const std::string_view after = suffix.substr(hash + 1);
    const size_t fixed = pattern.size() + before.size() + after.size();
    if (name.size() <= fixed || !name.starts_with(pattern) ||
        name.substr(pattern.size(), before.size()) != before || !name.ends_with(after)) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(pattern.size() + before.size(), name.size() - fixed);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        NumberedName(pattern, suffix, number) != name) {
        return std::nullopt;
    }
    return number;
}

std::string PicturesNote(const LeftOverFiles::Pictures& pictures, const std::string& pattern)
{
    const std::string_view suffix = OutputFormatOf(pictures.bit)->suffixes[1];
    std::string named = pattern;
    for (const char c : suffix) {
        named += c == '#' ? std::string("NNNN") : std::string(1, c);
    }
    return std::to_string(pictures.count) + ' ' + PictureWord(pictures.bit) +
           (pictures.count == 1 ? "" : "s") + " named " + named + " from an earlier run " +
           (pictures.count == 1 ? "is" : "are") + " left in the folder";
}

}  // namespace

int LeftOverFiles::PicturesOf(int32_t bit) const
{
    for (const Pictures& found : pictures) {
        if (found.bit == bit) {
            return found.count;
        }
    }
    return 0;
}

int CountNumberedPictures(const std::string& folder, const std::string& pattern,
                          std::string_view pictureSuffix, int above)
{
    std::error_code error;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto number = EventNumberOf(entry.path().filename().string(), pattern, pictureSuffix);
        if (number && *number > above) {
            ++count;
        }
    }
    return count;
}

LeftOverFiles FindLeftOverFiles(const std::string& folder, const std::string& pattern,
                                int32_t formats, int written)
{
    LeftOverFiles found;
    for (const OutputFormat& output : kOutputFormats) {
        if (!output.written) {
            continue;
        }
        const bool wrote = (formats & output.bit) != 0;
        if (!output.suffixes[1].empty()) {
            const int count =
                CountNumberedPictures(folder, pattern, output.suffixes[1], wrote ? written : 0);
            if (count > 0) {
                found.pictures.push_back({output.bit, count});
            }
        }
        std::error_code error;
        const std::string list = pattern + std::string(output.suffixes[0]);
        if (!wrote && std::filesystem::exists(std::filesystem::path(folder) / list, error)) {
            found.lists.push_back(list);
        }
    }
    return found;
}

std::vector<std::string> LeftOverNotes(const LeftOverFiles& files, const std::string& pattern)
{
    std::vector<std::string> notes;
    for (const LeftOverFiles::Pictures& pictures : files.pictures) {
        if (pictures.count > 0) {
            notes.push_back(PicturesNote(pictures, pattern));
        }
    }
    if (!files.lists.empty()) {
        std::string names;
        for (const std::string& list : files.lists) {
            names += (names.empty() ? "" : ", ") + list;
        }
        notes.push_back(names + " from an earlier run " + (files.lists.size() == 1 ? "is" : "are") +
                        " left in the folder");
    }
    return notes;
}
