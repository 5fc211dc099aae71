#pragma once

#include <string>

// Why the files of a target cannot be written under these names, or empty
// when they can: a folder or pattern holding a TAB, CR or LF (the script is a
// tab-separated text of lines, so such a name would break its own line), or
// a pattern whose longest file name (a picture's: pattern, a dot, a
// ten-digit event number, ".bmp" or ".png"; or a list's: pattern and ".sst",
// ".spumux.xml", ".srt" or ".vtt") passes the name limit of the folder's file
// system, counted in bytes.
std::string TargetNameProblem(const std::string& folder, const std::string& pattern);
