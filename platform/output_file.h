// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <string>

// What the program may write over, decided in one place for every file it
// writes into the target folder (the lists and the pictures): nothing at the
// name, or a regular file, which is replaced. It never writes through a
// symbolic link (that would change the link's target, which may be any file
// of the user's) and never into a fifo, a device or a folder.

// 0 when info (of lstat: the name itself, not what a link points to) is of a
// regular file the program may replace; otherwise why not, as an error
// number: kErrorSymbolicLink, EISDIR or kErrorNotRegularFile
// (platform/error_box.h).
int OutputNameRefusal(const struct stat& info);

// Opens path for reading and writing, created when missing and cut to
// nothing: never through a symbolic link, and only a regular file (a fifo is
// opened without waiting for a reader and refused before a byte reaches it).
// The descriptor, or -1 with errno set to why (a refusal of
// OutputNameRefusal, or the system's error number).
int OpenOutputFile(const std::string& path);

// Removes the regular file at path that the program wrote (a picture of a
// subpicture that no list may name); anything else there is left alone.
void RemoveOutputFile(const std::string& path);
