// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/left_over_bitmaps.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "job/script_text.h"

namespace {

// The event number of a bitmap name the job would give pattern's events,
// such as trip.0012.bmp or trip.10000.bmp; none for any other name.
std::optional<int> EventNumberOf(std::string_view name, const std::string& pattern)
{
    constexpr std::string_view kExtension = ".bmp";
    if (name.size() <= pattern.size() + 1 + kExtension.size() ||
        name.substr(0, pattern.size()) != pattern || name[pattern.size()] != '.' ||
        !name.ends_with(kExtension)) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(pattern.size() + 1, name.size() - pattern.size() - 1 - kExtension.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        BitmapName(pattern, number) != name) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

int CountLeftOverBitmaps(const std::string& folder, const std::string& pattern, int written)
{
    std::error_code error;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto number = EventNumberOf(entry.path().filename().string(), pattern);
        if (number && *number > written) {
            ++count;
        }
    }
    return count;
}

std::string LeftOverNote(int count, const std::string& pattern)
{
    return std::to_string(count) + (count == 1 ? " bitmap" : " bitmaps") + " named " + pattern +
           ".NNNN.bmp from an earlier run " + (count == 1 ? "is" : "are") + " left in the folder";
}
