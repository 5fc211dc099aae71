// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class BoxClosed;

// Carries error boxes raised on a worker thread to the GUI thread, where it
// lives, and lets the worker wait until the box has been closed. Requests go
// through a queue under a mutex of ours and the wake-up is a queued call with
// no payload, so nothing a worker wrote is read on the GUI thread except
// through that mutex (which ThreadSanitizer can see; Qt's own event queue it
// cannot, as Qt is not built with it).
class ErrorBoxRelay : public QObject {
    Q_OBJECT

public:
    using Presenter = std::function<void(const QString& text)>;

    explicit ErrorBoxRelay(Presenter presenter);
    ~ErrorBoxRelay() override;

    // From a worker thread: queues text and returns true when the box is
    // closed, or when the relay is released or destroyed with the request
    // still queued. False at once, showing nothing, once it is released.
    bool showAndWait(const QString& text);

    // The GUI thread's event loop has ended: nothing queued will be shown,
    // so every waiting worker goes on, and later requests are refused.
    void release();

private slots:
    void drain();

private:
    struct Request {
        QString text;
        std::shared_ptr<BoxClosed> closed;
    };

    Presenter m_presenter;
    std::mutex m_mutex;
    std::deque<Request> m_pending;
    bool m_released = false;
};
