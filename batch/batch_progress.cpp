#include "batch/batch_progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/window_messages.h"

void BatchProgress::post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
        case WM_SCAN_POSITION:
            if (lParam >= 0) {
                m_frame.store(static_cast<uint32_t>(lParam), std::memory_order_relaxed);
            }
            break;
        case WM_SUBPICTURE_DONE:
            m_subpictures.store(static_cast<int>(wParam), std::memory_order_relaxed);
            break;
        case WM_SCAN_FINISHED:
            m_finished.store(true, std::memory_order_release);
            if (m_onFinished) {
                m_onFinished();
            }
            break;
        default:
            break;
    }
}

std::string FormatDuration(uint64_t milliseconds)
{
    const uint64_t seconds = milliseconds / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu",
                  static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::string FormatProgressLine(uint32_t frame, uint32_t frameCount, int subpictures,
                               uint32_t elapsedMs)
{
    // The job reports one past the last frame when it scans to the end.
    const uint32_t done = std::min(frame, frameCount);
    const double percent = frameCount == 0 ? 100.0 : 100.0 * done / frameCount;
    const std::string left =
        done == 0 ? std::string("--:--:--")
                  : FormatDuration(static_cast<uint64_t>(static_cast<double>(elapsedMs) *
                                                         (frameCount - done) / done));
    char text[160];
    std::snprintf(text, sizeof text, "frame %u of %u (%.1f%%), %d subpictures, elapsed %s, left %s",
                  done, frameCount, percent, subpictures, FormatDuration(elapsedMs).c_str(),
                  left.c_str());
    return text;
}
