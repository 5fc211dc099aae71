// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The program's writers of files that are written whole, in one place: the
// subpictures (thousands per run, so one open, one write and one close each)
// and the settings file (which must never be left half written).

// Creates (or replaces) the file at path and writes bytes, opened as
// OpenOutputFile opens it (platform/output_file.h): never through a link, never
// into anything but a regular file. False when the file cannot be created or
// the write fails; a partly written file is then removed, so no truncated
// picture is left for the authoring tool, and reason, when given, receives
// the error number.
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, int* reason = nullptr);

// Replaces the file at path with bytes, whole or not at all: the bytes go to
// a new file beside it (so the rename stays in one file system), which is
// flushed to the disk, given mode and renamed over the old one. False when any
// step fails; the old file is then as it was and the new one removed.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode);
