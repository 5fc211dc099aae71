// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/subtitle_outputs.h"

#include "job/chapter_list_output.h"
#include "job/cue_list_output.h"
#include "job/dvd_output.h"
#include "job/output_formats.h"
#include "job/script_text.h"
#include "job/spumux_output.h"
#include "job/sst_output.h"

std::vector<std::unique_ptr<SubtitleOutput>> MakeSubtitleOutputs(int32_t formats,
                                                                 const SettingsValues& settings,
                                                                 OutputClip clip,
                                                                 SubpictureOutput* subpictures)
{
    std::vector<std::unique_ptr<SubtitleOutput>> outputs;
    if (formats & kFormatSst) {
        outputs.push_back(std::make_unique<SstOutput>(settings, clip, subpictures));
    }
    if (formats & kFormatSpumux) {
        outputs.push_back(std::make_unique<SpumuxOutput>(settings, clip));
    }
    if (formats & kFormatSrt) {
        outputs.push_back(
            std::make_unique<CueListOutput>(CueListOutput::Kind::Srt, settings, clip));
    }
    if (formats & kFormatVtt) {
        outputs.push_back(
            std::make_unique<CueListOutput>(CueListOutput::Kind::Vtt, settings, clip));
    }
    if (formats & kFormatChapters) {
        outputs.push_back(std::make_unique<ChapterListOutput>(settings, clip));
    }
    if (formats & kFormatDvd) {
        outputs.push_back(std::make_unique<DvdOutput>(settings, clip, (formats & kFormatIso) != 0));
    }
    return outputs;
}

std::string OutputListPaths(int32_t formats, std::string_view targetdir, std::string_view pattern)
{
    std::vector<std::string> paths;
    if (formats & kFormatSst) {
        paths.push_back(ScriptPath(targetdir, pattern));
    }
    if (formats & kFormatSpumux) {
        paths.push_back(SpumuxListPath(targetdir, pattern));
    }
    if (formats & kFormatSrt) {
        paths.push_back(CueListPath(CueListOutput::Kind::Srt, targetdir, pattern));
    }
    if (formats & kFormatVtt) {
        paths.push_back(CueListPath(CueListOutput::Kind::Vtt, targetdir, pattern));
    }
    if (formats & kFormatChapters) {
        paths.push_back(ChapterListPath(targetdir, pattern));
    }
    if (formats & kFormatDvd) {
        paths.push_back(DvdFolderPath(targetdir, pattern) + '/');
    }
    if (formats & kFormatIso) {
        paths.push_back(DvdImagePath(targetdir, pattern));
    }
    std::string joined;
    for (const std::string& path : paths) {
        joined += (joined.empty() ? "" : ", ") + path;
    }
    return joined;
}
