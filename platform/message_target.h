// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Whatever receives the window messages of platform/window_messages.h: the main
// window, the batch command, a test. post() must be safe to call from any
// thread and must not wait for the receiver.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void post(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
};
