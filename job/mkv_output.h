// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "job/dvd_subpictures.h"
#include "job/subtitle_output.h"
#include "media/matroska_copy.h"
#include "settings/settings_values.h"

// "<targetdir>/<pattern>.mkv": the clip's DV video and sound as they are,
// with the runs as two subtitle tracks named "Recording date" (DVD
// subpictures in the disc's colours and contrasts, and the SubRip text of
// the .srt at its times), chapters at the scenes and the first recording
// time as the file's creation time. The runs are gathered during the scan;
// the file is written once the scan has reached the clip's end. A stopped
// or failed run leaves no file behind.
class MkvOutput final : public SubtitleOutput {
public:
    MkvOutput(const SettingsValues& settings, OutputClip clip);

    std::optional<JobOutcome> Begin() override { return std::nullopt; }
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    std::optional<JobOutcome> Complete(const JobCompletion& completion) override;
    // The runs are only gathered before the scan's end: a withdrawn run is
    // forgotten, and there is no file to lose.
    void Withdraw() override;
    bool InPlace() override { return true; }
    void Finish() override {}

private:
    const SettingsValues& m_settings;
    OutputClip m_clip;
    DvdSubpictures m_subpictures;
    std::vector<MatroskaCue> m_cues;
};

// "<targetdir>/<pattern>.mkv".
std::string MkvPath(std::string_view targetdir, std::string_view pattern);

// The subtitle tracks' language for a two-letter code: its ISO 639-2
// bibliographic code as Matroska names languages ("de" is "ger"), "und" for
// none or a code of no language.
std::string MatroskaLanguage(const std::string& twoLetters);
