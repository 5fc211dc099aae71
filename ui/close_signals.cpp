// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/close_signals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end for the handler, which can reach nothing else: a signal
// handler has no object to ask. Only one CloseSignals is live at a time.
std::atomic<int> s_signalWriteEnd{-1};

void OnCloseSignal(int)
{
    const int savedErrno = errno;
    const int fd = s_signalWriteEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// Takes signal unless its old disposition ignores it; true when taken.
bool Take(int signal, struct sigaction& old)
{
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = &OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

CloseSignals::CloseSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_sockets) != 0) {
        m_sockets[0] = m_sockets[1] = -1;
        return;
    }
    s_signalWriteEnd.store(m_sockets[0]);
    m_notifier = std::make_unique<QSocketNotifier>(m_sockets[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
    m_termTaken = Take(SIGTERM, m_oldTerm);
    m_hangUpTaken = Take(SIGHUP, m_oldHangUp);
}

CloseSignals::~CloseSignals()
{
    if (m_termTaken) {
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    if (m_hangUpTaken) {
        ::sigaction(SIGHUP, &m_oldHangUp, nullptr);
    }
    s_signalWriteEnd.store(-1);
    m_notifier.reset();
    for (int fd : m_sockets) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// Several signals before the loop came round ask for one close.
void CloseSignals::drain()
{
    char bytes[64];
    while (::read(m_sockets[1], bytes, sizeof bytes) > 0) {
    }
    emit received();
}
