// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

// Ctrl-C (SIGINT), SIGTERM and SIGHUP for orlecto-batch, and terminal
// resizes (SIGWINCH), taken by a thread of their own.
//
// The signals are blocked in every thread (the constructor runs before any
// other thread exists, and threads inherit the mask), so no thread is ever
// interrupted: a subpicture that is being written when a signal comes is
// finished, and the job's thread stays free of signal handlers. The signal
// thread reads them from a signalfd and acts at once, whatever the command's
// own thread is doing, even while that thread is blocked in open() of a fifo
// or of a file on a hung network mount:
//  - before the job has started nothing has been written, so the process
//    ends there and then with 128 + the signal's number;
//  - while the job runs, `running` is cleared as STOP clears it; the job
//    ends at its next frame with the script listing exactly the bitmaps it
//    finished, and the command prints its summary and exits with the status;
//  - while something must be undone first (HoldStops), the status is kept
//    for the command to exit with when it is done.
// A signal that the command's parent ignores (nohup, a background job of a
// non-interactive shell) stays ignored.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // From now on a stop signal clears running instead of ending the process.
    void StopJobWith(std::atomic<int>& running);
    // From now on a stop signal is only kept (see Status()).
    void HoldStops();
    // From now on a stop signal ends the process at once (the state at start).
    void ExitOnStop();

    // 128 + the number of the first stop signal taken; 0 while none was.
    int Status() const { return m_status.load(); }
    // True once after each resize of the terminal.
    bool TakeResize() { return m_resized.exchange(false); }

private:
    enum class Mode { Exit, StopJob, Hold };

    void setMode(Mode mode, std::atomic<int>* running);
    void takeSignals();
    void onStop(int signal);

    sigset_t m_signals;
    int m_signalFd = -1;
    int m_quitFd = -1;  // an eventfd that ends the thread
    std::mutex m_mutex;
    Mode m_mode = Mode::Exit;
    std::atomic<int>* m_running = nullptr;
    std::atomic<int> m_status{0};
    std::atomic<bool> m_resized{false};
    std::thread m_thread;
};
