// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whether name (without a folder) is one the outputs that the format bits
// choose give a file for pattern: a list's name, or a picture's with any
// event number in the form the job writes it.
bool IsOutputName(int32_t formats, std::string_view pattern, std::string_view name);

// Something at an output's name that the job must not write over, and why.
struct OutputInTheWay {
    std::string path;
    int reason = 0;  // as OutputNameRefusal (platform/output_file.h) gives it
};

// The first thing in folder at a name of the chosen outputs for pattern that
// is not a regular file (a symbolic link, a fifo, a device, a folder), so the
// job can refuse before it writes anything; none when there is nothing. An
// output that is itself a folder (the DVD's) may find an earlier one there.
std::optional<OutputInTheWay> FindOutputInTheWay(int32_t formats, const std::string& folder,
                                                 const std::string& pattern);
