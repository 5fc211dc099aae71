// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "job/subpicture_output.h"
#include "job/subtitle_output.h"
#include "reader/binary_file.h"
#include "render/subpicture_writer.h"
#include "settings/settings_values.h"

// The subtitle script "<targetdir>/<pattern>.sst" and one 4-bit RLE BMP per
// run, for the authoring tools that import them together.
class SstOutput final : public SubtitleOutput {
public:
    // subpictures, when given, writes the bitmaps in place of the output's
    // own writer.
    SstOutput(const SettingsValues& settings, OutputClip clip,
              SubpictureOutput* subpictures = nullptr);

    std::optional<JobOutcome> Begin() override;
    bool Event(const SubtitleEvent& event, std::string_view caption) override;
    void Withdraw() override;
    bool InPlace() override;
    void Finish() override;

private:
    bool write(const std::string& text);
    std::string bitmapPath(std::string_view fileName) const;
    int writeSubpicture(std::string_view caption, std::string_view fileName);

    const SettingsValues& m_settings;
    OutputClip m_clip;
    SubpictureOutput* m_subpictures;
    std::optional<SubpictureWriter> m_writer;  // made at the first run, kept for the job
    BinaryFile m_script;
    std::string m_path;
    uint64_t m_size = 0;           // of the script, as its own writes left it
    uint64_t m_lastLineStart = 0;  // where the line of the last run begins
    std::string m_lastBitmap;      // the file name of the last run's bitmap
};
