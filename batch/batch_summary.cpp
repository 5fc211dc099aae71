// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_summary.h"

#include <algorithm>

#include "batch/batch_progress.h"
#include "job/left_over_files.h"
#include "settings/choices.h"

namespace {

// Builds the closing line for each way a run can end: finished, stopped, write failed or output
// lost. All four take the subpicture count through this helper, which shows a negative count as
// zero rather than letting it wrap to a huge unsigned number.
std::string Subpictures(const JobCounts& counts)
{
    return CountOf(static_cast<uint64_t>(std::max(counts.subpicturesWritten, 0)), "subpicture");
}

}  // namespace

std::string FinishedSummary(const std::string& script, const JobCounts& counts, uint32_t frameCount,
                            uint32_t elapsedMs)
{
    std::string line = script + ": " + Subpictures(counts) + " from " +
                       CountOf(frameCount, "frame") + " in " + FormatDuration(elapsedMs);
    // Each remark is added on its own condition, so a run without such frames keeps the short
    // line.
    if (counts.unreadableFrames > 0) {
        line += "; " + CountOf(counts.unreadableFrames, "frame") + " could not be read";
    }
    if (counts.shiftedOutFrames > 0) {
        line += "; " + CountOf(counts.shiftedOutFrames, "frame") +
                " shifted outside 1970 to 2038 " + (counts.shiftedOutFrames == 1 ? "has" : "have") +
                " no recording time";
    }
    // An empty clip gets no such remark, since it has no frame that could carry a date.
    if (!counts.anyRecordingDate && frameCount > 0) {
        line += "; no frame carries a recording date";
    }
    return line;
}

std::string StoppedSummary(const std::string& script, const JobCounts& counts, uint32_t frame,
                           uint32_t frameCount)
{
    // The position can be one past the last frame, so it is capped at the total.
    return "stopped at frame " + std::to_string(std::min(frame, frameCount)) + " of " +
           std::to_string(frameCount) + "; " + script + " lists " + Subpictures(counts);
}

std::string WriteFailedSummary(const std::string& script, const JobCounts& counts)
{
    return "stopped by a write error; " + script + " lists " + Subpictures(counts);
}

std::string OutputLostSummary(const std::string& script, const JobCounts& counts)
{
    return "stopped: a list was removed, replaced or changed by another program during the "
           "run; " +
           script + " held " + Subpictures(counts);
}
