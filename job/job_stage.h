// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "job/scene_list.h"

// The stages of a run, in order. Scanning is told by the frame positions
// (WM_SCAN_POSITION); the later ones, which only the video outputs have, by
// WM_JOB_STAGE with the stage and the work done in thousandths.
enum class JobStage : int {
    Scanning = 0,
    Encoding = 1,
    Authoring = 2,
    Imaging = 3,
    Muxing = 4,
    EncodingMp4 = 5,
};

inline constexpr int kStageDone = 1000;

// "scanning", "encoding", "authoring", "writing the image", "muxing",
// "encoding the MP4"; the window shows them translated under the context
// "JobStage".
const char* JobStageName(JobStage stage);

// What an output that needs the whole clip is given after the scan has
// reached the clip's end.
struct JobCompletion {
    const std::vector<Scene>& scenes;
    const std::atomic<int>& running;
    std::function<void(JobStage stage, int thousandths)> report;
};
