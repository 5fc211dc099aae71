// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "job/list_file.h"
#include "job/subtitle_output.h"
#include "settings/settings_values.h"

// A text subtitle file for players: one cue per run whose caption shows
// something, timed from the run's frame numbers in milliseconds as
// PlayerCueTimes gives them, the caption's lines as its text, in UTF-8.
//   SubRip "<targetdir>/<pattern>.srt": numbered cues, CR LF line ends, what
//   players read as markup broken up by zero width spaces.
//   WebVTT "<targetdir>/<pattern>.vtt": the "WEBVTT" header, the caption's
//   place and alignment as cue settings, '&', '<' and '>' escaped.
class CueListOutput final : public SubtitleOutput {
public:
    enum class Kind { Srt, Vtt };

    CueListOutput(Kind kind, const SettingsValues& settings, OutputClip clip);

    std::optional<JobOutcome> Begin() override;
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    void Withdraw() override;
    bool InPlace() override;
    void Finish() override;

private:
    std::string cue(const SubtitleEvent& event, const std::vector<std::string>& lines) const;

    Kind m_kind;
    const SettingsValues& m_settings;
    OutputClip m_clip;
    ListFile m_list;
    int m_cues = 0;
    bool m_lastRunListed = false;  // whether the last run got a cue
};

// "<targetdir>/<pattern>.srt" or ".vtt".
std::string CueListPath(CueListOutput::Kind kind, std::string_view targetdir,
                        std::string_view pattern);
