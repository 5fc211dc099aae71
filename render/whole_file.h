// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Creates (or replaces) the file at path and writes bytes. False when the
// file cannot be created or the write fails; a partly written regular file is
// then removed, so no truncated picture is left for the authoring tool, and
// reason, when given, receives the system's error number.
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                    int* reason = nullptr);
