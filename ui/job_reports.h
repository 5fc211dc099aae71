// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/message_target.h"

class QObject;

// What the job's reports ask the window to show, as of the latest one.
struct JobReport {
    std::optional<uint32_t> position;     // the last position below the frame limit
    std::optional<uint32_t> frameToShow;  // the last frame the job wanted shown, once
    std::optional<int> subpicture;        // the number of the subpicture being written
    std::optional<uint32_t> startClock;   // the job's start, from its elapsed reports
};

// The main window's receiver for a running job. The job posts two messages
// per frame, far more than a window can handle one by one, so the reports
// that only refresh what is shown (position, subpicture number, elapsed
// time) are kept here as the latest of each, and the window is woken by one
// event (kJobReportsReady) when the first report comes in after it was
// idle. While the window is busy showing what it took, further reports only
// update the latest; it asks again with rearm() when it is ready. Every other
// message is passed on as it is, after that wake-up if one is pending, so the
// window takes the reports before it handles the job's end.
class JobReports : public MessageTarget {
public:
    static constexpr QEvent::Type kJobReportsReady = static_cast<QEvent::Type>(QEvent::User + 100);

    explicit JobReports(QObject* window);

    // Forgets what the last job reported; positions from frameLimit on are
    // ignored, as the window ignores them. GUI thread, before a job starts.
    void reset(uint32_t frameLimit);

    // From the job's thread.
    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // The reports since the last take; each field only when one came. The
    // window stays counted as busy: no wake-up is posted until rearm().
    JobReport take();
    // The window is ready for more. True when reports came since the last
    // take (the window takes them itself); false when there were none, and
    // the next report wakes the window again.
    bool rearm();

private:
    void keep(unsigned message, uintptr_t wParam, intptr_t lParam);

    QObject* m_window;
    std::mutex m_mutex;
    JobReport m_latest;
    uint32_t m_frameLimit = 0;
    bool m_wakePending = false;
};
