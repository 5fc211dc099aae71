// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

#include "platform/message_target.h"

// The batch command's receiver of the job's messages. The job posts from its
// thread; the command's thread reads the latest values whenever it prints,
// so a post only stores numbers and never waits. The job's last message
// (WM_SCAN_FINISHED) also wakes a command waiting in WaitForFinish, so the
// command ends with the job instead of at its next progress line.
class BatchProgress : public MessageTarget {
public:
    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    uint32_t frame() const { return m_frame.load(std::memory_order_relaxed); }
    int subpictures() const { return m_subpictures.load(std::memory_order_relaxed); }
    // After the scan, the stage of the video outputs (WM_JOB_STAGE): its
    // number (0 while scanning), thousandths done and when it began.
    int stage() const { return m_stage.load(std::memory_order_relaxed); }
    int stageDone() const { return m_stageDone.load(std::memory_order_relaxed); }
    uint32_t stageStartMs() const { return m_stageStart.load(std::memory_order_relaxed); }
    bool finished() const { return m_finished.load(std::memory_order_acquire); }

    // Waits until WM_SCAN_FINISHED has come or longest has passed; answers
    // finished().
    bool WaitForFinish(std::chrono::milliseconds longest);

private:
    std::atomic<uint32_t> m_frame{0};
    std::atomic<int> m_subpictures{0};
    std::atomic<int> m_stage{0};
    std::atomic<int> m_stageDone{0};
    std::atomic<uint32_t> m_stageStart{0};
    std::atomic<bool> m_finished{false};
    std::mutex m_finishMutex;
    std::condition_variable m_finishedChanged;
};

// "frame 1234 of 90000 (1.4%), 12 subpictures, elapsed 00:00:05, left 00:05:40";
// the time left is estimated from the pace so far ("--:--:--" before the
// first frame). The line is kept narrower than columns, a terminal's width,
// by leaving out first the elapsed time, then the subpictures, then the
// frames.
std::string FormatProgressLine(uint32_t frame, uint32_t frameCount, int subpictures,
                               uint32_t elapsedMs,
                               size_t columns = std::numeric_limits<size_t>::max());

// "encoding 42.0%, elapsed 00:01:10, left 00:01:37": a stage after the scan,
// its time left estimated from its own pace; narrowed as the line above.
std::string FormatStageLine(const char* stage, int thousandths, uint32_t stageElapsedMs,
                            size_t columns = std::numeric_limits<size_t>::max());

// "1 frame", "2 frames": count and the name of one thing, in the plural
// when count is not 1.
std::string CountOf(uint64_t count, const char* oneThing);

// "%02d:%02d:%02d" of whole hours, minutes and seconds.
std::string FormatDuration(uint64_t milliseconds);
