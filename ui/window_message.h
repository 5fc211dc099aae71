// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

// A window message as a Qt event: its type is the message number
// (platform/window_messages.h), which lies in Qt's user event range.
class WindowMessage : public QEvent {
public:
    WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
        : QEvent(static_cast<QEvent::Type>(message)), wParam(wParam), lParam(lParam)
    {
    }

    unsigned message() const { return static_cast<unsigned>(type()); }

    const uintptr_t wParam;
    const intptr_t lParam;
};

// Queues the message for receiver's thread; safe from any thread.
void PostWindowMessage(QObject* receiver, unsigned message, uintptr_t wParam, intptr_t lParam);

// True for the numbers of the program's window messages.
bool IsWindowMessage(int eventType);
