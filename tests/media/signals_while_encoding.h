// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Ctrl-C and SIGTERM sent to orlecto-batch, making formats ("sst,mp4") of
// the clip of three scenes, as soon as startedFile shows that the video
// output is being encoded: the command ends with the shell's status for the
// signal, nothing of the video output is left, and the script lists the
// five bitmaps beside it, all whole.
void ExpectSignalsWhileEncodingLeaveOnlyTheScript(const std::string& formats,
                                                  const std::string& startedFile);
