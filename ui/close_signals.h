// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <csignal>
#include <memory>

class QSocketNotifier;

// SIGTERM and SIGHUP (the end of a desktop session, a hung-up terminal) for
// the window: while the object lives they do not end the process but emit
// received() on the window's thread, so the window closes as by its close
// box, a run stopped cleanly and the settings saved. The handler only writes
// one byte into a socket pair, the one thing it may safely do; a notifier on
// the other end brings the request into the event loop. A signal that the
// parent ignores (nohup) stays ignored; the old handlers come back when the
// object goes.
class CloseSignals : public QObject {
    Q_OBJECT

public:
    CloseSignals();
    ~CloseSignals() override;
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

signals:
    void received();

private:
    void drain();

    int m_sockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_oldTerm {};
    struct sigaction m_oldHangUp {};
    bool m_termTaken = false;
    bool m_hangUpTaken = false;
};
