// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "job/subpicture_output.h"
#include "job/subtitle_output.h"
#include "settings/settings_values.h"

// The outputs that encode, author or copy the clip's video through FFmpeg
// (media/), one row each in video_outputs.cpp: the DVD folder (with its
// image), the Matroska copy, the MP4. The job reaches them only through
// MediaVideoOutput (job/media_side.h), so that a program that opens media/
// as a module only when such an output is chosen never links them. formats are all the
// outputs chosen. Null for a format bit that has no writer of its own here
// (the image, which the DVD folder's writer makes).
using VideoOutputMaker = std::unique_ptr<SubtitleOutput> (*)(int32_t bit,
                                                             const SettingsValues& settings,
                                                             OutputClip clip,
                                                             SubpictureOutput* subpictures,
                                                             int32_t formats);
std::unique_ptr<SubtitleOutput> MakeVideoOutput(int32_t bit, const SettingsValues& settings,
                                                OutputClip clip, SubpictureOutput* subpictures,
                                                int32_t formats);
