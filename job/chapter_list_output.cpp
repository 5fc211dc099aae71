// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/chapter_list_output.h"

#include <cstdio>
#include <span>

#include "job/cue_text.h"
#include "job/cue_time.h"
#include "platform/error_box.h"
#include "render/caption_text.h"
#include "platform/whole_file.h"
#include "res/string_table.h"

// Turns the scenes of a finished scan into chapters, either as a text list or as entries for a
// video container. Complete builds the path and the whole text in memory, then writes the file in
// one call. Both forms take their names from SceneName, so a scene is called the same in each.
std::string ChapterListPath(std::string_view targetdir, std::string_view pattern)
{
    return std::string(targetdir) + '/' + std::string(pattern) + ".chapters.txt";
}

std::string SceneName(const Scene& scene, const SettingsValues& settings)
{
    // Works on a copy because only the line count differs here; the caller's settings stay as they
    // are.
    SettingsValues oneLine = settings;
    oneLine.lines = 1;
    std::string caption;
    FormatCaption(oneLine, scene.first, caption);
    std::string name;
    for (const std::string& line : CaptionLines(caption)) {
        // A caption can still break into several lines, which are joined by single spaces. One
        // that shows nothing gives an empty name.
        if (!name.empty()) {
            name += ' ';
        }
        name += line;
    }
    return name;
}

std::vector<ContainerChapter> ContainerChaptersOf(const std::vector<Scene>& scenes,
                                                  const SettingsValues& settings)
{
    std::vector<ContainerChapter> chapters;
    for (const Scene& scene : scenes) {
        chapters.push_back({scene.frame, SceneName(scene, settings)});
    }
    return chapters;
}

std::string ChapterListText(const std::vector<Scene>& scenes, double rate,
                            const SettingsValues& settings)
{
    // Worked out once, so that each chapter is timed by the same ratio.
    const ExactFrameRate exactRate = ExactRateOf(rate);
    std::string text;
    int number = 1;
    for (const Scene& scene : scenes) {
        char label[32];
        // The width is a minimum: 7 gives CHAPTER07 and 100 gives CHAPTER100.
        std::snprintf(label, sizeof label, "CHAPTER%02d", number++);
        // At 25 frames per second, frame 50 starts at 50 * 1000 / 25 = 2000 ms, written
        // 00:00:02.000.
        text += std::string(label) + '=' + VttTime(FrameStartUnits(scene.frame, exactRate, kMillisecondsPerSecond)) + '\n';
        text += std::string(label) + "NAME=" + SceneName(scene, settings) + '\n';
    }
    return text;
}

ChapterListOutput::ChapterListOutput(const SettingsValues& settings, OutputClip clip)
    : m_settings(settings), m_clip(clip)
{
}

std::optional<JobOutcome> ChapterListOutput::Complete(const JobCompletion& completion)
{
    const std::string path = ChapterListPath(m_settings.targetdir, m_settings.pattern);
    const std::string text = ChapterListText(completion.scenes, m_clip.rate, m_settings);
    int reason = 0;
    // The span only views the bytes of text, which must therefore live until the call returns.
    if (!WriteWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                        &reason)) {
        ShowErrorBox(kStringListCreate, path, reason);
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}
