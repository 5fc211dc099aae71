// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "job/job_outcome.h"
#include "platform/error_box.h"

// How a run from the window ended, as the summary page tells it.
struct RunEnd {
    JobOutcome outcome = JobOutcome::Finished;
    int subpictures = 0;
    uint32_t elapsedMs = 0;
    QString lastTimecode;  // of the last frame the job reported
    QString failure;       // the text of the first error box of the run, if any
    // What an earlier run left in the folder, one line a kind, as the batch
    // command names it.
    std::vector<std::string> leftOverNotes;
};

// "Finished: 12 subpictures in 00:01:05", "Stopped at 00:00:12:03: 4
// subpictures written" or "Failed: <why>", then on a line of its own what an
// earlier run left in the folder, named as the batch command names it.
QString RunEndLine(const RunEnd& end);

// While it lives, keeps the text of the first error box shown (from any
// thread) and passes every box on to the handler it replaced, so the end of
// a run can say why it failed.
class FirstErrorText {
public:
    FirstErrorText();
    ~FirstErrorText();
    FirstErrorText(const FirstErrorText&) = delete;
    FirstErrorText& operator=(const FirstErrorText&) = delete;

    QString text() const;

private:
    mutable std::mutex m_mutex;
    int m_stringId = 0;
    std::string m_text;
    bool m_seen = false;
    ErrorBoxHandler m_previous;
};
