// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/program_clock.h"
#include "platform/clock_text.h"
#include "platform/window_messages.h"

// Keeps the latest numbers a job posts and turns such numbers into one-line progress texts. Each
// message code updates its own atomic fields, and other codes are ignored. The values are
// independent, so relaxed stores suffice; only the finish takes the mutex, because WaitForFinish
// sleeps on it. The formatting functions read no member, so the caller passes in the values it has
// loaded.
void BatchProgress::post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
        case WM_SCAN_POSITION:
            // A negative position leaves the last stored frame in place.
            if (lParam >= 0) {
                m_frame.store(static_cast<uint32_t>(lParam), std::memory_order_relaxed);
            }
            break;
        case WM_JOB_STAGE:
            // The start time moves only when the stage number changes, so repeated posts within a
            // stage keep the base for its elapsed time.
            if (static_cast<int>(wParam) != m_stage.load(std::memory_order_relaxed)) {
                m_stageStart.store(ProgramClockMs(), std::memory_order_relaxed);
                m_stage.store(static_cast<int>(wParam), std::memory_order_relaxed);
            }
            // Clamped before narrowing to int, so an oversized value ends at 1000 instead of
            // wrapping.
            m_stageDone.store(static_cast<int>(std::clamp<intptr_t>(lParam, 0, 1000)),
                              std::memory_order_relaxed);
            break;
        case WM_SUBPICTURE_DONE:
            m_subpictures.store(static_cast<int>(wParam), std::memory_order_relaxed);
            break;
        case WM_SCAN_FINISHED: {
            // Stored under the lock, so a waiter that has just found it
            // unset is already waiting when the notice comes.
            const std::lock_guard lock(m_finishMutex);
            // Pairs with the acquire load in finished(): whoever sees true also sees the counts
            // this thread stored before.
            m_finished.store(true, std::memory_order_release);
            m_finishedChanged.notify_all();
            break;
        }
        default:
            break;
    }
}

bool BatchProgress::WaitForFinish(std::chrono::milliseconds longest)
{
    std::unique_lock lock(m_finishMutex);
    // The condition is tested before sleeping, so a finish that came earlier returns at once.
    return m_finishedChanged.wait_for(lock, longest, [this] { return finished(); });
}

std::string FormatDuration(uint64_t milliseconds)
{
    // Fractions of a second are dropped: 1999 ms counts as 1 second.
    return ClockText(milliseconds / 1000);
}

std::string CountOf(uint64_t count, const char* oneThing)
{
    return std::to_string(count) + ' ' + oneThing + (count == 1 ? "" : "s");
}

std::string FormatProgressLine(uint32_t frame, uint32_t frameCount, int subpictures,
                               uint32_t elapsedMs, size_t columns)
{
    // The job reports one past the last frame when it scans to the end.
    const uint32_t done = std::min(frame, frameCount);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f%%",
                  frameCount == 0 ? 100.0 : 100.0 * done / frameCount);
    // With 1000 of 4000 frames done in 5000 ms, 5000 * 3000 / 1000 leaves 15 seconds. The product
    // is taken as a double because it can exceed 32 bits.
    const std::string left =
        done == 0 ? std::string("--:--:--")
                  : FormatDuration(static_cast<uint64_t>(static_cast<double>(elapsedMs) *
                                                         (frameCount - done) / done));
    const std::string frames = std::to_string(done) + " of " + std::to_string(frameCount);
    const std::string made = CountOf(static_cast<uint64_t>(std::max(subpictures, 0)), "subpicture");
    // From the whole line to the bare percentage, the first that fits; a
    // line as wide as the terminal would wrap, and every later update would
    // then leave a stale line above it.
    const std::string forms[] = {
        "frame " + frames + " (" + percent + "), " + made + ", elapsed " +
            FormatDuration(elapsedMs) + ", left " + left,
        "frame " + frames + " (" + percent + "), " + made + ", left " + left,
        frames + " (" + percent + "), left " + left,
        std::string(percent) + ", left " + left,
    };
    for (const std::string& form : forms) {
        if (form.size() < columns) {
            return form;
        }
    }
    // Cuts even the percentage: 5 columns turn "42.0%" into "42.0". Zero columns must not reach
    // the subtraction, which would wrap.
    return std::string(percent).substr(0, columns > 0 ? columns - 1 : 0);
}

std::string FormatStageLine(const char* stage, int thousandths, uint32_t stageElapsedMs,
                            size_t columns)
{
    const int done = std::clamp(thousandths, 0, 1000);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f%%", done / 10.0);
    // 250 thousandths after 10000 ms give 10000 * 750 / 250, so 30 seconds; the clamp above keeps
    // 1000 - done from going negative.
    const std::string left =
        done == 0 ? std::string("--:--:--")
                  : FormatDuration(static_cast<uint64_t>(static_cast<double>(stageElapsedMs) *
                                                         (1000 - done) / done));
    const std::string forms[] = {
        std::string(stage) + ' ' + percent + ", elapsed " + FormatDuration(stageElapsedMs) +
            ", left " + left,
        std::string(stage) + ' ' + percent + ", left " + left,
        std::string(percent) + ", left " + left,
    };
    for (const std::string& form : forms) {
        if (form.size() < columns) {
            return form;
        }
    }
    return std::string(percent).substr(0, columns > 0 ? columns - 1 : 0);
}
