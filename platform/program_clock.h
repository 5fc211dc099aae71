// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Milliseconds since the program started, from a monotonic clock. Both the scan
// job and the main window read it, so an elapsed time is a plain difference.
uint32_t ProgramClockMs();
