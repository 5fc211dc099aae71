// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_clock.h"

#include <chrono>

namespace {

// Initialised during static initialisation, which is as close to "program
// start" as a library can get without a call from main().
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

}  // namespace

uint32_t ProgramClockMs()
{
    const auto elapsed = std::chrono::steady_clock::now() - kProgramStart;
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
