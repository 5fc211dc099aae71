// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// What an owner-drawn control is told when it must paint itself.
struct DrawItemStruct {
    bool selected = false;  // a button held down
    bool focus = false;     // the control has the keyboard focus
    QRect rcItem;           // the control's rectangle in its own pixels
};
