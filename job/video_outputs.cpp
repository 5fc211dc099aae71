// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/video_outputs.h"

#include <array>

#include "job/dvd_output.h"
#include "job/mkv_output.h"
#include "job/mp4_output.h"
#include "settings/choices.h"

namespace {

using MakeOutput = std::unique_ptr<SubtitleOutput> (*)(const SettingsValues& settings,
                                                       OutputClip clip,
                                                       SubpictureOutput* subpictures,
                                                       int32_t formats);

// One table row: a format bit and the function that builds its output. The bit is compared for
// equality, so a mask of several bits matches no row.
struct VideoWriter {
    int32_t bit;
    MakeOutput make;
};

// The array's count must grow with the rows: too many rows do not compile, too few would leave a
// row whose make is null.
constexpr std::array<VideoWriter, 3> kVideoWriters{{
    {kFormatDvd,
     [](const SettingsValues& s, OutputClip clip, SubpictureOutput*,
        int32_t formats) -> std::unique_ptr<SubtitleOutput> {
         // Whether the image is wanted is read from all the chosen formats, since the row's own
         // bit tells only of the folder.
         return std::make_unique<DvdOutput>(s, clip, (formats & kFormatIso) != 0);
     }},
    {kFormatMkv,
     [](const SettingsValues& s, OutputClip clip, SubpictureOutput*,
        int32_t) -> std::unique_ptr<SubtitleOutput> { return std::make_unique<MkvOutput>(s, clip); }},
    {kFormatMp4,
     [](const SettingsValues& s, OutputClip clip, SubpictureOutput*,
        int32_t) -> std::unique_ptr<SubtitleOutput> { return std::make_unique<Mp4Output>(s, clip); }},
}};

}  // namespace

std::unique_ptr<SubtitleOutput> MakeVideoOutput(int32_t bit, const SettingsValues& settings,
                                                OutputClip clip, SubpictureOutput* subpictures,
                                                int32_t formats)
{
    for (const VideoWriter& writer : kVideoWriters) {
        if (writer.bit == bit) {
            return writer.make(settings, clip, subpictures, formats);
        }
    }
    // kFormatIso has no row and ends here, so callers must expect null.
    return nullptr;
}
