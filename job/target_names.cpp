#include "job/target_names.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace {

// Every extension the job gives a file beside the script, the script's own
// included; the longest one decides.
constexpr std::array<std::string_view, 2> kTargetExtensions = {".sst", ".bmp"};
// ".%04d" grows with the event number, which a 32-bit count keeps within ten
// digits.
constexpr size_t kEventNumberBytes = 1 + 10;

bool HoldsLineBreakOrTab(const std::string& text)
{
    return text.find_first_of("\t\r\n") != std::string::npos;
}

size_t LongestExtensionBytes()
{
    size_t longest = 0;
    for (std::string_view extension : kTargetExtensions) {
        longest = std::max(longest, extension.size());
    }
    return longest;
}

// The name limit of the folder's file system; NAME_MAX where the folder does
// not exist yet or the system does not say.
size_t NameLimitBytes(const std::string& folder)
{
    const long limit = ::pathconf(folder.empty() ? "/" : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : size_t{NAME_MAX};
}

}  // namespace

std::string TargetNameProblem(const std::string& folder, const std::string& pattern)
{
    if (HoldsLineBreakOrTab(folder)) {
        return "The target folder holds a tab or a line break, which the script cannot hold.";
    }
    if (HoldsLineBreakOrTab(pattern)) {
        return "The file name holds a tab or a line break, which the script cannot hold.";
    }
    const size_t longest = pattern.size() + kEventNumberBytes + LongestExtensionBytes();
    const size_t limit = NameLimitBytes(folder);
    if (longest > limit) {
        return "The file name is too long: the subpicture names would have " +
               std::to_string(longest) + " bytes, more than the " + std::to_string(limit) +
               " the target folder allows.";
    }
    return {};
}
