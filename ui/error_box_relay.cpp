// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_box_relay.h"

#include <condition_variable>

// The worker's side of one request: it waits until the GUI thread says the
// box has been closed.
class BoxClosed {
public:
    void signal()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
};

ErrorBoxRelay::ErrorBoxRelay(Presenter presenter) : m_presenter(std::move(presenter)) {}

ErrorBoxRelay::~ErrorBoxRelay()
{
    // Requests the event loop never delivered (the application is going
    // down) release their workers all the same.
    std::lock_guard lock(m_mutex);
    for (const Request& request : m_pending) {
        request.closed->signal();
    }
}

bool ErrorBoxRelay::showAndWait(const QString& text)
{
    auto closed = std::make_shared<BoxClosed>();
    {
        std::lock_guard lock(m_mutex);
        if (m_released) {
            return false;
        }
        m_pending.push_back({text, closed});
    }
    // Queued by name: Qt builds the call itself and it carries nothing of ours.
    QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
    closed->wait();
    return true;
}

void ErrorBoxRelay::release()
{
    std::lock_guard lock(m_mutex);
    m_released = true;
    for (const Request& request : m_pending) {
        request.closed->signal();
    }
    m_pending.clear();
}

void ErrorBoxRelay::drain()
{
    for (;;) {
        Request request;
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty() || m_released) {
                return;
            }
            request = std::move(m_pending.front());
            m_pending.pop_front();
        }
        m_presenter(request.text);
        request.closed->signal();
    }
}
