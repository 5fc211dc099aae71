// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Tells an encode's progress now and then rather than every frame, as a
// progress bar needs no more, and says when it has been asked to stop.
class EncodeProgress {
public:
    using Callback = std::function<void(int64_t done, int64_t total)>;

    EncodeProgress(const Callback& callback, const std::atomic<int>* running)
        : m_callback(callback), m_running(running)
    {
    }

    // Whether running has been cleared.
    bool StopAsked() const { return m_running != nullptr && !*m_running; }
    // After each frame encoded: done so far, of total (0 when unknown).
    void Encoded(int64_t done, int64_t total) const;
    // Once the file is complete with done frames.
    void Finished(int64_t done) const;

private:
    const Callback& m_callback;
    const std::atomic<int>* m_running;
};
