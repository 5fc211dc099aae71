// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "job/subpicture_output.h"
#include "job/subtitle_output.h"
#include "settings/settings_values.h"

// The outputs that the format bits choose, in their fixed order: the .sst
// script, the spumux list, SubRip, WebVTT, the chapter list, the DVD folder
// (with its image), the MP4. Each keeps a reference to
// settings, which must outlive it. subpictures, when given, takes the .sst's
// bitmaps in place of its own writer.
std::vector<std::unique_ptr<SubtitleOutput>> MakeSubtitleOutputs(
    int32_t formats, const SettingsValues& settings, OutputClip clip,
    SubpictureOutput* subpictures = nullptr);

// The paths of the lists the format bits choose, in the same order, joined by
// ", " (the pictures lie beside them).
std::string OutputListPaths(int32_t formats, std::string_view targetdir, std::string_view pattern);
