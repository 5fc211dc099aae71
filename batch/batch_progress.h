#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/message_target.h"

// The batch command's receiver of the job's messages. The job posts from its
// thread; the command's thread reads the latest values whenever it prints,
// so a post only stores numbers and never waits.
class BatchProgress : public MessageTarget {
public:
    // onFinished runs on the job's thread right after WM_SCAN_FINISHED has
    // been noted, so the waiting command learns of the end at once.
    explicit BatchProgress(std::function<void()> onFinished = {})
        : m_onFinished(std::move(onFinished))
    {
    }

    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    uint32_t frame() const { return m_frame.load(std::memory_order_relaxed); }
    int subpictures() const { return m_subpictures.load(std::memory_order_relaxed); }
    bool finished() const { return m_finished.load(std::memory_order_acquire); }

private:
    std::function<void()> m_onFinished;
    std::atomic<uint32_t> m_frame{0};
    std::atomic<int> m_subpictures{0};
    std::atomic<bool> m_finished{false};
};

// "frame 1234 of 90000 (1.4%), 12 subpictures, elapsed 00:00:05, left 00:05:40";
// the time left is estimated from the pace so far ("--:--:--" before the
// first frame).
std::string FormatProgressLine(uint32_t frame, uint32_t frameCount, int subpictures,
                               uint32_t elapsedMs);

// "%02d:%02d:%02d" of whole hours, minutes and seconds.
std::string FormatDuration(uint64_t milliseconds);
