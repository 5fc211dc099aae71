// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_label_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Lays text out with the label's own font, word-wrapped to its content width, and compares the
// bounding box with the content area. SetFittedLabelText tests the whole text with it first, and
// ElidedToFit then tests each shortened candidate by the same measure.
bool Fits(const QLabel& label, const QString& text)
{
    const QRect room = label.contentsRect();
    const int flags = Qt::TextWordWrap | int(label.alignment());
    const QRect needed = QFontMetrics(label.font()).boundingRect(room, flags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The longest middle-elided form of text that fits: the elided width is
// searched over what the label's lines could hold together.
QString ElidedToFit(const QLabel& label, const QString& text)
{
    const QFontMetrics metrics(label.font());
    const QString oneLine = text.simplified();
    // At least one line, so a label lower than a line still has a width to search. A content area
    // of 200 by 40 with a line spacing of 15 gives 2 lines and a search from 0 to 400.
    const int lines = std::max(1, label.contentsRect().height() / metrics.lineSpacing());
    int low = 0;
    int high = lines * label.contentsRect().width();
    // The narrowest form is the answer when no candidate fits.
    QString best = metrics.elidedText(oneLine, Qt::ElideMiddle, low);
    while (low <= high) {
        const int width = low + (high - low) / 2;
        const QString candidate = metrics.elidedText(oneLine, Qt::ElideMiddle, width);
        if (Fits(label, candidate)) {
            best = candidate;
            low = width + 1;
        } else {
            high = width - 1;
        }
    }
    return best;
}

}  // namespace

void SetFittedLabelText(QLabel& label, const QString& text)
{
    if (Fits(label, text)) {
        label.setText(text);
        // An earlier, shortened text may have left its tip and accessible name behind.
        label.setToolTip(QString());
        label.setAccessibleName(QString());
        return;
    }
    label.setText(ElidedToFit(label, text));
    label.setToolTip(text);
    label.setAccessibleName(text);
}
