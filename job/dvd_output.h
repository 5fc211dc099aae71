// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "job/gathered_runs_output.h"
#include "settings/settings_values.h"

struct DvdEncodeResult;

// "<targetdir>/<pattern>.dvd/": a DVD-Video folder (VIDEO_TS and an empty
// AUDIO_TS) with one title made from the clip, its subpicture stream drawn
// from the runs, chapters at the scenes; with image, also
// "<targetdir>/<pattern>.iso". The clip is encoded, authored and imaged
// once the scan has reached its end.
// A stopped or failed run leaves neither the folder nor the image behind.
class DvdOutput final : public GatheredRunsOutput {
public:
    DvdOutput(const SettingsValues& settings, OutputClip clip, bool image);

    // Looks for the authoring programs first, so a missing one is told
    // before the scan and costs no encoding; the job goes on without the disc.
    std::optional<JobOutcome> Begin() override;
    std::optional<JobOutcome> Complete(const JobCompletion& completion) override;

private:
    std::optional<JobOutcome> encode(const JobCompletion& completion, DvdEncodeResult& result);
    std::optional<JobOutcome> author(const JobCompletion& completion,
                                     const DvdEncodeResult& encoded);
    std::optional<JobOutcome> writeImage(const JobCompletion& completion);
    std::string path(std::string_view suffix) const;

    const SettingsValues& m_settings;
    OutputClip m_clip;
    bool m_image;
};

// "<targetdir>/<pattern>.dvd" and "<targetdir>/<pattern>.iso".
std::string DvdFolderPath(std::string_view targetdir, std::string_view pattern);
std::string DvdImagePath(std::string_view targetdir, std::string_view pattern);

// Whether program is a file that can be run in a folder of PATH.
bool ProgramOnPath(const std::string& program);
