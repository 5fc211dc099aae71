// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "job/gathered_runs_output.h"
#include "media/matroska_copy.h"
#include "settings/settings_values.h"

// "<targetdir>/<pattern>.mkv": the clip's DV video and sound as they are,
// with the runs as two subtitle tracks named "Recording date" (DVD
// subpictures in the disc's colours and contrasts, and the SubRip text of
// the .srt at its times), chapters at the scenes and the first recording
// time as the file's creation time. The file is written once the scan has
// reached the clip's end. A stopped or failed run leaves no file behind.
class MkvOutput final : public GatheredRunsOutput {
public:
    MkvOutput(const SettingsValues& settings, OutputClip clip);

    std::optional<JobOutcome> Begin() override { return std::nullopt; }
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    std::optional<JobOutcome> Complete(const JobCompletion& completion) override;
    void Withdraw() override;

private:
    const SettingsValues& m_settings;
    OutputClip m_clip;
    std::vector<MatroskaCue> m_cues;
};

// "<targetdir>/<pattern>.mkv".
std::string MkvPath(std::string_view targetdir, std::string_view pattern);

// The subtitle tracks' language for a two-letter code: its ISO 639-2
// bibliographic code as Matroska names languages ("de" is "ger"), "und" for
// none or a code of no language.
std::string MatroskaLanguage(const std::string& twoLetters);
