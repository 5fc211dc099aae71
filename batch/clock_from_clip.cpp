// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/clock_from_clip.h"

#include <cstdint>
#include <cstdio>

#include "batch/batch_command.h"
#include "platform/readable_text.h"
#include "reader/dv_avi_file.h"
#include "settings/clock_choices.h"

namespace {

int Fail(int status, const std::string& what)
{
    // A path's bytes that are no UTF-8 are shown as escapes, as in the
    // command's other messages.
    std::fprintf(stderr, "orlecto-batch: %s\n", ReadableText(what).c_str());
    return status;
}

}  // namespace

int SetClockFromFirstFrame(const SYSTEMTIME& wanted, SettingsValues& settings)
{
    DvAviFile clip;
    clip.SetErrorRepeat(DvAviFile::ErrorRepeat::OncePerKind);
    if (!clip.Open(settings.source)) {
        return Fail(kExitCannotUse, "cannot use the clip '" + settings.source + "'");
    }
    // The camera's own reading, unshifted, is what the wanted time replaces.
    RecordingClock clock = RecordingClockOf(settings);
    clock.shiftSeconds = 0;
    clip.SetRecordingClock(clock);
    SYSTEMTIME first;
    uint32_t frame = 0;
    while (frame < clip.FrameCount() && !clip.RecordingTime(frame, first)) {
        ++frame;
    }
    if (frame == clip.FrameCount()) {
        return Fail(kExitCannotUse, "no frame of the clip '" + settings.source +
                                        "' carries a recording date to set the clock from");
    }
    const auto shift = ShiftToShow(first, wanted, clock);
    if (!shift || *shift < INT32_MIN || *shift > INT32_MAX) {
        return Fail(kExitUsage, "the clock reading lies more than 68 years from the clip's");
    }
    settings.clockshift = static_cast<int32_t>(*shift);
    return 0;
}
