// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "job/job_outcome.h"

// The lines orlecto-batch ends with, counted in words that agree with their
// numbers ("1 subpicture", "2 subpictures").

// "<script>: 5 subpictures from 96 frames in 00:00:01", then what explains
// a short script: frames that could not be read, no recording date at all.
std::string FinishedSummary(const std::string& script, const JobCounts& counts, uint32_t frameCount,
                            uint32_t elapsedMs);

// "stopped at frame 120 of 3000; <script> lists 4 subpictures".
std::string StoppedSummary(const std::string& script, const JobCounts& counts, uint32_t frame,
                           uint32_t frameCount);

// "stopped by a write error; <script> lists 4 subpictures".
std::string WriteFailedSummary(const std::string& script, const JobCounts& counts);

// "stopped: a list was removed, replaced or changed by another program
// during the run; <script> held 4 subpictures".
std::string OutputLostSummary(const std::string& script, const JobCounts& counts);

