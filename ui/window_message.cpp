// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_message.h"

#include <QCoreApplication>

#include "platform/window_messages.h"

// Posts window messages as heap-allocated Qt events, which the event queue owns and deletes, and
// recognises them by their range of numbers.
void PostWindowMessage(QObject* receiver, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    QCoreApplication::postEvent(receiver, new WindowMessage(message, wParam, lParam));
}

bool IsWindowMessage(int eventType)
{
    return eventType >= static_cast<int>(WM_CLIP_OPENED) &&
           eventType <= static_cast<int>(WM_PREVIEW_CLICK);
}
