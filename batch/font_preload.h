// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

// Loads the system's font configuration on a thread of its own while the
// command starts and the job scans. Reading it takes several milliseconds,
// tens of them from a cold disk, which the first subpicture would otherwise
// wait for, and which Qt spends at exit even when nothing was drawn. Wait()
// must return before anything else touches fonts: the configuration is
// loaded by one thread at a time (two loading it at once corrupt it). Any
// thread may wait.
//
// The thread is detached and only signals its end: a stop signal ends the
// command with _exit at any moment (StopSignals), also long after the
// loading ended, and a thread that ended unjoined there would be a leak.
class FontPreload {
public:
    FontPreload();
    ~FontPreload() { Wait(); }
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    void Wait();

    // Shared with the thread, which may still be ending when the object goes.
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool loaded = false;
    };

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
