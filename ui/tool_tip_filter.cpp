// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tool_tip_filter.h"

#include <QHelpEvent>

#include "ui/tool_tips.h"

// Hands tool-tip requests to OnToolTipNeedText, whose answer decides whether they stop here; other
// events get QObject's default handling.
bool ToolTipFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        return OnToolTipNeedText(watched, static_cast<QHelpEvent&>(*event));
    }
    return QObject::eventFilter(watched, event);
}
