#pragma once

#include <memory>
#include <vector>

#include "job/subtitle_output.h"
#include "settings/settings_values.h"

// The outputs that the format bits choose, in their fixed order: the .sst
// script, the spumux list, SubRip, WebVTT. Each keeps a reference to
// settings, which must outlive it.
std::vector<std::unique_ptr<SubtitleOutput>> MakeSubtitleOutputs(int32_t formats,
                                                                 const SettingsValues& settings,
                                                                 OutputClip clip);
