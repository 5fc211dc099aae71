// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "job/list_file.h"
#include "job/subtitle_output.h"
#include "render/png_subpicture.h"
#include "settings/settings_values.h"

// "<targetdir>/<pattern>.spumux.xml" and one PNG per run, for the DVD
// subtitle muxer of the Linux authoring tools, which takes PNGs and not BMPs.
// Every run is listed, like the script's, with times from its frame numbers
// in hundredths of a second, as SpumuxCueTimes gives them. The XML is
// complete after every write.
class SpumuxOutput final : public SubtitleOutput {
public:
    SpumuxOutput(const SettingsValues& settings, OutputClip clip);

    std::optional<JobOutcome> Begin() override;
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    void Withdraw() override;
    bool InPlace() override;
    void Finish() override;

private:
    std::string picturePath(std::string_view image) const;

    const SettingsValues& m_settings;
    OutputClip m_clip;
    ListFile m_list;
    PngSubpictureWriter m_pictures;  // kept for the whole job
    std::string m_lastImage;         // the PNG of the last run
};

// "<targetdir>/<pattern>.spumux.xml".
std::string SpumuxListPath(std::string_view targetdir, std::string_view pattern);
// "<pattern>.<number, at least four digits>.png", without a folder.
std::string PngName(std::string_view pattern, int number);
