// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Replaces the file at path with bytes, whole or not at all: the bytes go to
// a new file beside it (so the rename stays in one file system), which is
// flushed to the disk, given mode and renamed over the old one. False when any
// step fails; the old file is then as it was and the new one removed.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode);
