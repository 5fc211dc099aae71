// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/centred_window_text.h"

#include <QFontMetrics>
#include <QPainter>

void DrawCentredWindowText(QPainter& painter, const QRect& item, const QRect& clip,
                           const QString& text, const QColor& ink)
{
    painter.save();
    const QFontMetrics metrics(painter.font());

    // Edges as the platform counts them: right and bottom lie just outside.
    const int right = item.left() + item.width();
    const int bottom = item.top() + item.height();
    const int x = (item.left() + right) / 2;
    const int top = (item.top() + bottom) / 2 - metrics.height() / 2 - 1;

    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setPen(ink);
    // The mnemonic's marker is not drawn: the spaced capitals show their key
    // plainly, and an underline would cross the button's only word.
    const QString shown = QString(text).remove(QLatin1Char('&'));
    painter.drawText(QPoint(x - metrics.horizontalAdvance(shown) / 2, top + metrics.ascent()), shown);
    painter.restore();
}
