// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The file names the job gives its outputs in the target folder: the pattern
// followed by a suffix of the output's row (settings/choices.h), '#'
// standing for an event number of at least four digits.

// "<targetdir>/<pattern><suffix>".
std::string TargetFilePath(std::string_view targetdir, std::string_view pattern,
                           std::string_view suffix);
// "<pattern><suffix>" with the event number in place of the '#'.
std::string NumberedName(std::string_view pattern, std::string_view suffix, int number);
// The path of the list (the first file) of the output with that bit.
std::string OutputListPath(int32_t bit, std::string_view targetdir, std::string_view pattern);
// The name of the picture (the second file) of that output for an event.
std::string OutputPictureName(int32_t bit, std::string_view pattern, int number);

// The most digits an event number can take: an int's 2147483647.
inline constexpr size_t kLongestEventNumber = 10;

// The longest name in bytes that pattern gives any output.
size_t LongestTargetName(std::string_view pattern);

// What keeps the job from writing its outputs for pattern into folder, said
// in a few words for the user; empty when nothing does. A TAB, line feed or
// carriage return in either would break the script's fields and lines; a
// name longer than the folder's file system takes would fail after the
// script was begun; a missing folder is not made (the user chooses an
// existing one). An empty folder is the root folder.
std::string TargetNameProblem(const std::string& folder, const std::string& pattern);
