// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "job/job_outcome.h"
#include "reader/frame_source.h"
#include "settings/settings_values.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/job/job_test_support.h"

// A scan job run as the window runs one, its outputs named "tape" in a
// folder of their own and its messages kept; a test clears running to press
// STOP.
struct OutputJobRun {
    fixtures::TempDir folder;
    SettingsValues settings;
    RecordingTarget target;
    std::atomic<int> running{1};

    // The clip read by the AVI reader.
    JobOutcome run(const std::string& clip, int32_t formats);
    // The clip read by reader, for the containers the AVI reader does not read.
    JobOutcome run(const std::string& clip, int32_t formats, FrameSource& reader);
    std::string file(const std::string& name) const { return folder.file(name); }
};
