// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How a scan job ended. The window only needs to know that it ended; the
// batch command turns this into its exit status.
enum class JobOutcome {
    Finished,          // the clip was scanned to its end
    Stopped,           // `running` was cleared before the end
    NoReceiver,        // there was nobody to report to, nothing was done
    ClipNotOpened,     // the reader has shown why
    ScriptNotCreated,  // an output could not be created, or something that is no
                       // regular file stands at an output's name; an error box named it
    WriteFailed,       // a bitmap or a script text could not be written; an error box named it
    OutputLost,        // another program removed, replaced or cut a list during the run;
                       // an error box named it
};

// What a scan job got through, for a summary that says why a script has few
// or no events.
struct JobCounts {
    int subpicturesWritten = 0;
    uint32_t unreadableFrames = 0;  // passed over because they could not be read
    bool anyRecordingDate = false;  // whether a frame carried a recording date
    uint32_t shiftedOutFrames = 0;  // whose shifted recording time lies outside 1970 to 2038
};
