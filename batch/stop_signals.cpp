// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/stop_signals.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace {

// Turns signals into data: the constructor blocks them and starts a thread that waits in poll() on
// a signalfd, with an eventfd beside it to end the wait. What a stop does depends on the mode,
// which the command's thread sets and the signal thread reads under m_mutex. The status and the
// resize flag are atomics, so they are read without the lock.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Shells report a command ended by signal n as status 128 + n.
constexpr int kSignalStatusBase = 128;

bool IgnoredByParent(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

StopSignals::StopSignals()
{
    sigemptyset(&m_signals);
    for (const int signal : kStopSignals) {
        if (!IgnoredByParent(signal)) {
            // An ignored signal stays out of the set, so it is neither blocked nor delivered
            // through the signalfd.
            sigaddset(&m_signals, signal);
        }
    }
    sigaddset(&m_signals, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    m_signalFd = ::signalfd(-1, &m_signals, SFD_CLOEXEC);
    m_quitFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_signalFd >= 0 && m_quitFd >= 0) {
        try {
            m_thread = std::thread([this] { takeSignals(); });
            return;
        } catch (const std::system_error&) {
        }
    }
    // Nobody could take them: the signals keep their usual effect.
    pthread_sigmask(SIG_UNBLOCK, &m_signals, nullptr);
}

StopSignals::~StopSignals()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        // The write wakes the thread from poll(), and the join then keeps both descriptors open
        // until the thread has stopped using them.
        if (::write(m_quitFd, &one, sizeof one) == sizeof one) {
            m_thread.join();
        } else {
            m_thread.detach();
        }
    }
    for (const int fd : {m_signalFd, m_quitFd}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// running must outlive this mode, because the signal thread writes through the pointer until
// HoldStops() or ExitOnStop() replaces it.
void StopSignals::StopJobWith(std::atomic<int>& running)
{
    setMode(Mode::StopJob, &running);
}

void StopSignals::HoldStops()
{
    setMode(Mode::Hold, nullptr);
}

void StopSignals::ExitOnStop()
{
    setMode(Mode::Exit, nullptr);
}

void StopSignals::setMode(Mode mode, std::atomic<int>* running)
{
    // Mode and pointer change under one lock, so onStop() cannot meet StopJob with a null pointer.
    std::lock_guard lock(m_mutex);
    m_mode = mode;
    m_running = running;
    // A signal held meanwhile reaches a job that starts afterwards too.
    if (m_running != nullptr && m_status.load() != 0) {
        *m_running = 0;
    }
}

void StopSignals::takeSignals()
{
    pollfd ready[2] = {{m_signalFd, POLLIN, 0}, {m_quitFd, POLLIN, 0}};
    for (;;) {
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (ready[1].revents != 0) {
            return;
        }
        signalfd_siginfo info{};
        if (::read(m_signalFd, &info, sizeof info) != sizeof info) {
            continue;
        }
        if (info.ssi_signo == SIGWINCH) {
            m_resized = true;
        } else {
            onStop(static_cast<int>(info.ssi_signo));
        }
    }
}

void StopSignals::onStop(int signal)
{
    std::lock_guard lock(m_mutex);
    const int status = kSignalStatusBase + signal;
    switch (m_mode) {
        case Mode::Exit:
            // Nothing is written yet, or all is written and closed: no
            // destructor has anything left to do for the user's files.
            ::_exit(status);
        case Mode::StopJob:
            *m_running = 0;
            break;
        case Mode::Hold:
            break;
    }
    int none = 0;
    // Only the first stop is kept: SIGINT (2) stores 130, and a later SIGTERM (143) finds a value
    // other than 0 and changes nothing.
    m_status.compare_exchange_strong(none, status);
}
