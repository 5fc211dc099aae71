// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/error_box.h"
#include "reader/binary_file.h"

// Where in a clip the reader was when the file let it down, for the hint of
// its message when the file simply ended there.
enum class ClipPart { Header, Index, Frame };

// The second line of a reader's message about the open file: its path and why
// the last read failed, the system's reason or, when the read met the end of
// the file, where the file ends ("the file is empty" for a file of no bytes).
FileFault ReadFault(const BinaryFile& file, ClipPart part);

// The same for a size or position the reader has found to reach past the end
// of the file without reading there.
FileFault EndFault(const BinaryFile& file, ClipPart part);

// The path alone: the bytes were read, and they are what is wrong.
FileFault PathOnly(const BinaryFile& file);
