// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "job/job_outcome.h"
#include "job/media_side.h"
#include "platform/message_target.h"
#include "reader/dv_clip.h"
#include "settings/settings_values.h"

// The subtitle scan job on a worker thread of its own. The starter fills in
// the public fields, sets `running` and calls Start(); the thread runs the
// job once (ScanJob), clears its alive flag and then posts WM_SCAN_FINISHED
// as its last act, so the receiver of that message may join and destroy the
// object at once.
//
// The thread may wait for an error box that the window's thread shows, so
// the window's thread must not block in Join() or the destructor while the
// thread is alive: it clears `running` and keeps handling events until
// IsAlive() is false.
class CProcessing {
public:
    CProcessing() = default;
    ~CProcessing();
    CProcessing(const CProcessing&) = delete;
    CProcessing& operator=(const CProcessing&) = delete;

    // Receives every message of the job; the job does nothing without one.
    MessageTarget* notifyWindow = nullptr;
    // Set by the starter; cleared by STOP and by the job's end.
    std::atomic<int> running{0};
    // The job's own copy, so later changes in the window never reach it.
    SettingsValues settings;
    // The job's own reader on settings.source; a second handle on the clip.
    DvClip reader{&MediaDemuxerIndex};

    // Runs once on the job's thread before anything is drawn, when set.
    std::function<void()> beforeDrawing;

    // Starts the thread. False, doing nothing, when it was started before.
    bool Start();
    // True from Start() until the thread's last act.
    bool IsAlive() const { return m_alive.load(std::memory_order_acquire); }
    // Waits for the thread to end; at once when it has ended or never ran.
    void Join();

    // Valid once the thread has ended.
    JobOutcome Outcome() const { return m_outcome; }
    int SubpicturesWritten() const { return m_counts.subpicturesWritten; }
    const JobCounts& Counts() const { return m_counts; }

private:
    void threadBody();

    std::thread m_thread;
    std::atomic<bool> m_alive{false};
    JobOutcome m_outcome = JobOutcome::NoReceiver;
    JobCounts m_counts;
};
