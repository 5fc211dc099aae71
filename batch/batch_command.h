// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

class StopSignals;

// Exit statuses of orlecto-batch; a stop signal n gives 128 + n (130 for
// Ctrl-C, 143 for SIGTERM, 129 for SIGHUP), as shells count them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCannotUse = 1;      // the clip or the target could not be used
inline constexpr int kExitUsage = 2;          // the command line is wrong
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C

// The whole command after the application object exists, on the command
// line's bytes (program name first, Qt's own options taken out). stops has been
// taking the stop signals since before any other thread existed; the command
// tells it what a stop means at each stage. beforeDrawing runs on the job's
// thread before it draws anything.
int RunBatchCommand(const std::vector<std::string>& arguments, StopSignals& stops,
                    std::function<void()> beforeDrawing);
