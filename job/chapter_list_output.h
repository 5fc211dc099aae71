// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "job/scene_list.h"
#include "media/container_metadata.h"
#include "job/subtitle_output.h"
#include "settings/settings_values.h"

// "<targetdir>/<pattern>.chapters.txt": one chapter per scene in the simple
// chapter form that Matroska tools read (CHAPTER01=00:00:00.000, then
// CHAPTER01NAME= the scene's first recording date and time in the user's
// pictures, on one line). Written once the scan has reached the clip's end.
class ChapterListOutput final : public SubtitleOutput {
public:
    ChapterListOutput(const SettingsValues& settings, OutputClip clip);

    std::optional<JobOutcome> Begin() override { return std::nullopt; }
    bool Event(const SubtitleEvent&, std::string_view) override { return true; }
    std::optional<JobOutcome> Complete(const JobCompletion& completion) override;
    // Nothing is written before the scan's end.
    void Withdraw() override {}
    bool InPlace() override { return true; }
    void Finish() override {}

private:
    const SettingsValues& m_settings;
    OutputClip m_clip;
};

// "<targetdir>/<pattern>.chapters.txt".
std::string ChapterListPath(std::string_view targetdir, std::string_view pattern);

// The text of the chapter list of scenes at rate frames per second.
std::string ChapterListText(const std::vector<Scene>& scenes, double rate,
                            const SettingsValues& settings);

// The scene's first recording date and time as the caption shows it, on one
// line, as a viewer reads it.
std::string SceneName(const Scene& scene, const SettingsValues& settings);

// The scenes as the chapters of a video file, each named by SceneName.
std::vector<ContainerChapter> ContainerChaptersOf(const std::vector<Scene>& scenes,
                                                  const SettingsValues& settings);
