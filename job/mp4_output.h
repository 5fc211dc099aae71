// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>


#include "job/dvd_subpictures.h"
#include "job/scene_list.h"
#include "job/subtitle_output.h"
#include "media/av_owners.h"
#include "media/mp4_encoder.h"
#include "settings/settings_values.h"

// "<targetdir>/<pattern>.mp4": the clip for watching on any screen, each
// run's caption drawn into its pictures as the subpictures show it (the same
// drawing, in the colour numbers' screen colours at their contrasts), with
// chapters at the scenes. The runs are gathered during the scan; the clip is
// encoded once the scan has reached its end. A stopped or failed run leaves
// no part of the file (an earlier run's file at its name is replaced only
// by a whole one).
class Mp4Output final : public SubtitleOutput {
public:
    Mp4Output(const SettingsValues& settings, OutputClip clip);

    // Looks for the encoders first, so a missing one is told before the
    // scan and costs nothing; the job goes on without the MP4.
    std::optional<JobOutcome> Begin() override;
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    std::optional<JobOutcome> Complete(const JobCompletion& completion) override;
    // The runs are only gathered before the scan's end: a withdrawn run is
    // forgotten, and there is no file to lose.
    void Withdraw() override;
    bool InPlace() override { return true; }
    void Finish() override {}

private:
    std::string path(std::string_view suffix) const;
    Mp4EncodeRequest request(const JobCompletion& completion);
    bool describe(AVFormatContext& file, const std::vector<Scene>& scenes, AVRational rate,
                  int64_t frames) const;

    const SettingsValues& m_settings;
    bool m_usable = true;
    DvdSubpictures m_captions;
};

// "<targetdir>/<pattern>.mp4".
std::string Mp4Path(std::string_view targetdir, std::string_view pattern);
