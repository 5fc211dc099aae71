// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_time.h"

// What the command line of orlecto-batch asks for.
struct BatchOptions {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::Run;
    std::string message;  // the help text, the version line, or what is wrong
    std::string clip;
    std::string target;
    std::optional<int32_t> step;  // 0 second, 1 minute, 2 day; none: the stored step
    std::optional<std::string> settingsFile;
    std::optional<int32_t> formats;  // the outputs' bits; none: the stored choice
    std::optional<int32_t> clockShift;  // seconds; none: the stored shift
    // What the first frame with a recording time really shows (the clock's
    // fields); the shift is worked out from the clip.
    std::optional<SYSTEMTIME> clockSet;
    bool asRecorded = false;              // the fields as the camera wrote them
    std::optional<int32_t> holdFrames;    // 0 to 250; none: the stored hold
    std::optional<std::string> locale;    // language of names; none: the stored one
    // The disc's options; none: the stored ones.
    std::optional<int32_t> sceneGap;        // seconds, 0: no scenes
    std::optional<int32_t> dvdSubtitles;    // 1 shown from the start, 0 off
    std::optional<std::string> dvdLanguage;  // two letters, or empty for none
    std::optional<int32_t> mkvSubtitles;     // the Matroska tracks: 1 shown, 0 off
    std::optional<int32_t> mp4Quality;       // the MP4's rate factor, 0 to 51; none: stored
    bool quiet = false;
    bool verbose = false;  // FFmpeg's own notes about the clip on standard error
};

// arguments as QCoreApplication::arguments() gives them, program name first.
BatchOptions ParseBatchOptions(const QStringList& arguments);
// The same from the command line's bytes (argv after Qt took its own options
// out): the clip, the target and the settings file keep exactly their bytes,
// whether or not they are UTF-8, and messages show them readably.
BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments);
