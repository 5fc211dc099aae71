#pragma once

#include <string>

// Why the files of a target cannot be written under these names, or empty
// when they can: a folder or pattern holding a TAB, CR or LF (the script is a
// tab-separated text of lines, so such a name would break its own line), or
// a pattern whose longest file name (pattern, a dot, a ten-digit event
// number, the longest extension the job writes) passes the name limit of the
// folder's file system, counted in bytes.
std::string TargetNameProblem(const std::string& folder, const std::string& pattern);
