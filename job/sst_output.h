#pragma once

#include <string>

#include "job/subtitle_output.h"
#include "reader/binary_file.h"
#include "settings/settings_values.h"

// The subtitle script "<targetdir>/<pattern>.sst" and one 4-bit RLE BMP per
// run, for the authoring tools that import them together.
class SstOutput final : public SubtitleOutput {
public:
    SstOutput(const SettingsValues& settings, OutputClip clip);

    std::optional<JobOutcome> Begin() override;
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    void Finish() override;

private:
    bool write(const std::string& text);

    const SettingsValues& m_settings;
    OutputClip m_clip;
    BinaryFile m_script;
    std::string m_path;
};
