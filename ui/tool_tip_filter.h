// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Routes the tool-tip requests of the controls it watches to
// OnToolTipNeedText. One lives in every dialog whose template enables tips.
class ToolTipFilter : public QObject {
    Q_OBJECT

public:
    explicit ToolTipFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
