// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/left_over_files.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "job/output_formats.h"
#include "job/script_text.h"
#include "job/spumux_output.h"

namespace {

using PictureName = std::string (*)(std::string_view pattern, int number);

// What each output leaves in the folder: its list file and, for two of
// them, one numbered picture per run.
struct OutputFiles {
    int32_t bit;
    std::string_view listSuffix;
    std::string_view pictureExtension;  // empty: no pictures
    PictureName pictureName;
};

constexpr OutputFiles kOutputFiles[] = {
    {kFormatSst, ".sst", ".bmp", BitmapName},
    {kFormatSpumux, ".spumux.xml", ".png", PngName},
    {kFormatSrt, ".srt", "", nullptr},
    {kFormatVtt, ".vtt", "", nullptr},
};

const OutputFiles* PicturesWith(std::string_view extension)
{
    for (const OutputFiles& output : kOutputFiles) {
        if (!extension.empty() && output.pictureExtension == extension) {
            return &output;
        }
    }
    return nullptr;
}

// The event number of a picture name the job would give pattern's events;
// none for any other name.
std::optional<int> EventNumberOf(std::string_view name, std::string_view pattern,
                                 const OutputFiles& output)
{
    const std::string_view extension = output.pictureExtension;
    if (name.size() <= pattern.size() + 1 + extension.size() ||
        name.substr(0, pattern.size()) != pattern || name[pattern.size()] != '.' ||
        !name.ends_with(extension)) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(pattern.size() + 1, name.size() - pattern.size() - 1 - extension.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        output.pictureName(pattern, number) != name) {
        return std::nullopt;
    }
    return number;
}

std::string Counted(int count, const char* oneThing)
{
    return std::to_string(count) + ' ' + oneThing + (count == 1 ? "" : "s");
}

std::string PicturesNote(int count, const char* oneThing, const std::string& pattern,
                         const char* extension)
{
    return Counted(count, oneThing) + " named " + pattern + ".NNNN" + extension +
           " from an earlier run " + (count == 1 ? "is" : "are") + " left in the folder";
}

}  // namespace

int CountNumberedPictures(const std::string& folder, const std::string& pattern,
                          std::string_view extension, int above)
{
    const OutputFiles* output = PicturesWith(extension);
    std::error_code error;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (output == nullptr) {
            break;
        }
        const auto number = EventNumberOf(entry.path().filename().string(), pattern, *output);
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
    for (const OutputFiles& output : kOutputFiles) {
        const bool wrote = (formats & output.bit) != 0;
        if (!output.pictureExtension.empty()) {
            const int pictures = CountNumberedPictures(folder, pattern, output.pictureExtension,
                                                       wrote ? written : 0);
            (output.pictureExtension == ".bmp" ? found.bitmaps : found.pngs) = pictures;
        }
        std::error_code error;
        const std::string list = pattern + std::string(output.listSuffix);
        if (!wrote && std::filesystem::exists(std::filesystem::path(folder) / list, error)) {
            found.lists.push_back(list);
        }
    }
    return found;
}

std::vector<std::string> LeftOverNotes(const LeftOverFiles& files, const std::string& pattern)
{
    std::vector<std::string> notes;
    if (files.bitmaps > 0) {
        notes.push_back(PicturesNote(files.bitmaps, "bitmap", pattern, ".bmp"));
    }
    if (files.pngs > 0) {
        notes.push_back(PicturesNote(files.pngs, "PNG", pattern, ".png"));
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
