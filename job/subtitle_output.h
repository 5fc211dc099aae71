// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "job/job_outcome.h"
#include "job/job_stage.h"
#include "job/subtitle_event.h"

// The facts of the clip that every output needs.
struct OutputClip {
    int width = 0;
    int height = 0;
    double rate = 0;  // frames per second
};

// One kind of file that the scan job writes from its runs. The job calls
// Begin once, Event for every run in order, Complete when the scan reached
// the clip's end, and Finish after any end of the
// job (finished, stopped or failed) for every output whose Begin it called.
// A failure shows an error box naming the file; what was written before it
// stays whole. A run is written by every output or by none: when one output
// cannot write it, the job has the outputs before it Withdraw it, so every
// list ends with the same subpicture.
class SubtitleOutput {
public:
    virtual ~SubtitleOutput() = default;

    // Creates the file and writes what comes before the first run. None to
    // go on, else how the job ends.
    virtual std::optional<JobOutcome> Begin() = 0;
    // The run event.start to event.end (frames), numbered event.number, with
    // its caption. False when it could not be written; the output is then as
    // it was before the call (no file of the run left), and the job ends.
    virtual bool Event(const SubtitleEvent& event, std::string_view caption) = 0;
    // After the last run of a scan that reached the clip's end: the work that
    // needs every run and the scenes (the chapters, the disc). None to go on,
    // else how the job ends; a failure has shown its error box.
    virtual std::optional<JobOutcome> Complete(const JobCompletion& completion)
    {
        (void)completion;
        return std::nullopt;
    }
    // Takes back the run of the last Event that answered true: its files
    // removed, its entry cut from the list, as if it had not been written.
    virtual void Withdraw() = 0;
    // Whether the files written so far are still where they were written (no
    // other program removed, replaced or cut them); false after an error box
    // naming the file. The job asks before every run and at its end.
    virtual bool InPlace() = 0;
    // Leaves the file complete and closes it.
    virtual void Finish() = 0;
};
