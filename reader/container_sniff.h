// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "reader/frame_source.h"

// Bytes from the file's start that SniffContainer looks at.
inline constexpr size_t kSniffBytes = 80;

// The container that the first bytes of a file name, never its extension:
// "RIFF" (an AVI, or what the AVI reader refuses as none), a DIF header
// block (raw DV), a QuickTime top-level atom, the EBML header (Matroska).
// None for anything else.
ContainerKind SniffContainer(std::span<const uint8_t> head);
