// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The file names the job gives its outputs in the target folder: the pattern
// followed by one of these suffixes, '#' standing for an event number.
inline constexpr std::string_view kTargetSuffixes[] = {
    ".sst",         // the subtitle script
    ".#.bmp",       // one subpicture per event
    ".spumux.xml",  // the spumux list
    ".#.png",       // one spumux picture per event
    ".srt",         // SubRip
    ".vtt",         // WebVTT
    ".chapters.txt",  // the chapter list
    ".dvd",           // the DVD-Video folder
    ".dvd.mpg",       // its program stream while it is authored
    ".dvd.xml",       // its description for the authoring program
    ".dvd.log",       // what the authoring program says
    ".iso",           // the disc image
    ".iso.log",       // what the image writer says
};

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
