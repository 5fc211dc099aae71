// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHelpEvent;
class QObject;

// The tool-tip handler that every dialog with tips shares: a control's tip is
// the string-table entry whose number is the control's id, read when the tip
// is about to show. Answers whether the request was handled: requests for
// anything but a control with a nonzero id are left to others; a control whose
// number has no entry is handled by showing no tip.
bool OnToolTipNeedText(QObject* tool, QHelpEvent& request);
