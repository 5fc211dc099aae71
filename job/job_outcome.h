#pragma once

// How a scan job ended. The window only needs to know that it ended; the
// batch command turns this into its exit status.
enum class JobOutcome {
    Finished,          // the clip was scanned to its end
    Stopped,           // `running` was cleared before the end
    NoReceiver,        // there was nobody to report to, nothing was done
    ClipNotOpened,     // the reader has shown why
    ScriptNotCreated,  // the script could not be created; an error box named it
    WriteFailed,       // a bitmap or a script text could not be written; an error box named it
};
