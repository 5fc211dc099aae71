// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/job_reports.h"

#include <QCoreApplication>

#include "platform/window_messages.h"
#include "ui/window_message.h"

// Collapses a job's progress messages into one record that the posting thread and the window share
// under m_mutex. post() fills it and take() empties it. Between them m_wakePending lets just the
// first report queue an event; it goes back to false in reset(), or in a rearm() that finds
// nothing waiting.
JobReports::JobReports(QObject* window) : m_window(window) {}

void JobReports::reset(uint32_t frameLimit)
{
    std::lock_guard lock(m_mutex);
    m_latest = JobReport{};
    m_frameLimit = frameLimit;
    m_wakePending = false;
}

void JobReports::post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message != WM_SCAN_POSITION && message != WM_SUBPICTURE_DONE &&
        message != WM_SCAN_ELAPSED) {
        PostWindowMessage(m_window, message, wParam, lParam);
        return;
    }
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        keep(message, wParam, lParam);
        wake = !m_wakePending;
        m_wakePending = true;
    }
    // Posted after the lock is released, so the mutex is not held while Qt queues the event.
    if (wake) {
        QCoreApplication::postEvent(m_window, new QEvent(kJobReportsReady));
    }
}

void JobReports::keep(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    const auto frame = static_cast<uint32_t>(lParam);
    switch (message) {
        case WM_SCAN_POSITION:
            // With a limit of 100, frame 99 is kept and frame 100 is dropped along with its
            // request to be shown.
            if (frame < m_frameLimit) {
                m_latest.position = frame;
                if (wParam != 0) {
                    m_latest.frameToShow = frame;
                }
            }
            break;
        case WM_SUBPICTURE_DONE:
            m_latest.subpicture = static_cast<int>(wParam);
            break;
        case WM_SCAN_ELAPSED:
            m_latest.startClock = static_cast<uint32_t>(wParam);
            break;
        default:
            break;
    }
}

JobReport JobReports::take()
{
    std::lock_guard lock(m_mutex);
    JobReport taken = m_latest;
    m_latest = JobReport{};
    return taken;
}

bool JobReports::rearm()
{
    std::lock_guard lock(m_mutex);
    // Tests presence, not value, so frame 0 counts as waiting. Sharing one lock with the flag
    // means a report is either seen here or wakes the window.
    const bool waiting =
        m_latest.position || m_latest.frameToShow || m_latest.subpicture || m_latest.startClock;
    m_wakePending = waiting;
    return waiting;
}
