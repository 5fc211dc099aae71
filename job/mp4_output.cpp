// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/mp4_output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "job/chapter_list_output.h"
#include "media/container_metadata.h"
#include "media/mp4_encoder.h"
#include "platform/error_box.h"
#include "res/string_table.h"
#include "settings/choices.h"

// Encodes the clip to an MP4 with the gathered runs as captions, once the scan is complete. Begin
// checks for the encoders; if some are missing it shows the error and marks the output unusable,
// yet lets the job go on. Complete then either reports WriteFailed at once or builds a request,
// encodes to a ".part" file and renames that to the final name. During the encoding, callbacks in
// the request report progress and lead back to describe for the chapters and the creation time.
std::string Mp4Path(std::string_view targetdir, std::string_view pattern)
{
    return std::string(targetdir) + '/' + std::string(pattern) + ".mp4";
}

Mp4Output::Mp4Output(const SettingsValues& settings, OutputClip clip)
    : GatheredRunsOutput(settings, clip), m_settings(settings)
{
}

// The suffix follows the extension: an empty one gives the final "trip.mp4", and ".part" gives
// "trip.mp4.part" in the same folder.
std::string Mp4Output::path(std::string_view suffix) const
{
    return Mp4Path(m_settings.targetdir, m_settings.pattern) + std::string(suffix);
}

// The chapters end with the clip; for a container that does not count its
// frames the last ends one frame after it starts.
bool Mp4Output::describe(AVFormatContext& file, const std::vector<Scene>& scenes, AVRational rate,
                         int64_t frames) const
{
    if (scenes.empty()) {
        return true;
    }
    // With a last scene at frame 500, a count of 0 gives an end of 501 and a count of 1000 gives
    // 1000.
    const int64_t end = std::max<int64_t>(frames, scenes.back().frame + 1);
    if (!AddContainerChapters(file, ContainerChaptersOf(scenes, m_settings), rate, end)) {
        return false;
    }
    // A first recording time that is no instant leaves the file undated.
    SetContainerCreationTime(file, scenes.front().first,
                             m_settings.clockzone == Stored(ClockZone::AsRecorded));
    return true;
}

std::optional<JobOutcome> Mp4Output::Begin()
{
    const std::string missing = MissingMp4Encoders();
    if (!missing.empty()) {
        ShowErrorBox(kStringVideoFileNotMade, path("") + ": " + missing);
        setUnusable();
    }
    return std::nullopt;
}

Mp4EncodeRequest Mp4Output::request(const JobCompletion& completion)
{
    Mp4EncodeRequest request;
    request.clip = m_settings.source;
    request.output = path(".part");
    request.quality = m_settings.mp4crf;
    for (const Scene& scene : completion.scenes) {
        request.sceneStarts.push_back(scene.frame);
    }
    request.captions = &subpictures();
    request.palette = DvdPaletteOfColorTable();
    // The callbacks hold this and completion by reference, so the request must not be used after
    // Complete has returned.
    request.describe = [this, &completion](AVFormatContext& file, AVRational rate, int64_t frames) {
        return describe(file, completion.scenes, rate, frames);
    };
    request.running = &completion.running;
    request.progress = [&completion](int64_t done, int64_t total) {
        if (total > 0) {
            completion.report(JobStage::EncodingMp4,
                              static_cast<int>(std::min<int64_t>(kStageDone, done * kStageDone / total)));
        }
    };
    return request;
}

// Encoded beside the place of the file and renamed over it when whole, so
// an earlier run's MP4 stays until the new one is complete.
std::optional<JobOutcome> Mp4Output::Complete(const JobCompletion& completion)
{
    // Begin has already shown the reason, so no second error box appears here.
    if (!usable()) {
        return JobOutcome::WriteFailed;
    }
    const Mp4EncodeRequest encode = request(completion);
    completion.report(JobStage::EncodingMp4, 0);
    const Mp4EncodeResult result = EncodeMp4(encode);
    if (result.end == Mp4EncodeResult::End::Stopped) {
        return JobOutcome::Stopped;
    }
    std::error_code renamed;
    if (result.end == Mp4EncodeResult::End::Done) {
        // The rename is tried only after a whole encode. Its error_code overload reports a failure
        // in renamed instead of throwing.
        std::filesystem::rename(encode.output, path(""), renamed);
    }
    if (result.end != Mp4EncodeResult::End::Done || renamed) {
        std::remove(encode.output.c_str());
        // After a failed encode renamed is still clear, so the message comes from the encoder;
        // otherwise it is the reason the rename failed.
        ShowErrorBox(kStringVideoFileNotMade,
                     path("") + ": " + (renamed ? renamed.message() : result.error));
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}
