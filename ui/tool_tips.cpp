// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tool_tips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "ui/dialog_builder.h"
#include "ui/translated_text.h"

bool OnToolTipNeedText(QObject* tool, QHelpEvent& request)
{
    auto* control = qobject_cast<QWidget*>(tool);
    if (control == nullptr) {
        return false;
    }
    const int id = ControlId(control);
    if (id == 0) {
        return false;
    }
    // A tip the window set for the control's state (why it is off) comes
    // before the table's.
    if (!control->toolTip().isEmpty()) {
        QToolTip::showText(request.globalPos(), control->toolTip(), control);
        request.accept();
        return true;
    }
    const QString text = TableText(id);
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(request.globalPos(), text, control);
    }
    request.accept();
    return true;
}
