// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "job/gathered_runs_output.h"
#include "job/scene_list.h"
#include "media/av_owners.h"
#include "media/mp4_encoder.h"
#include "settings/settings_values.h"

// "<targetdir>/<pattern>.mp4": the clip for watching on any screen, each
// run's caption drawn into its pictures as the subpictures show it (the same
// drawing, in the colour numbers' screen colours at their contrasts), with
// chapters at the scenes. The clip is encoded once the scan has reached its
// end. A stopped or failed run leaves no part of the file (an earlier run's
// file at its name is replaced only by a whole one).
class Mp4Output final : public GatheredRunsOutput {
public:
    Mp4Output(const SettingsValues& settings, OutputClip clip);

    // Looks for the encoders first, so a missing one is told before the
    // scan and costs nothing; the job goes on without the MP4.
    std::optional<JobOutcome> Begin() override;
    std::optional<JobOutcome> Complete(const JobCompletion& completion) override;

private:
    std::string path(std::string_view suffix) const;
    Mp4EncodeRequest request(const JobCompletion& completion);
    bool describe(AVFormatContext& file, const std::vector<Scene>& scenes, AVRational rate,
                  int64_t frames) const;

    const SettingsValues& m_settings;
};

// "<targetdir>/<pattern>.mp4".
std::string Mp4Path(std::string_view targetdir, std::string_view pattern);
