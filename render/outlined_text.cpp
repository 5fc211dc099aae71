// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/outlined_text.h"

#include <QFontMetrics>
#include <QPainter>

#include "render/formatted_text.h"

// Measures the caption once, then paints it through the same painter: up to four shifted passes in
// the outline colour, and the unshifted text last so it covers them. The painter's earlier pen is
// not restored here.
void DrawOutlinedText(const OutlinedText& request)
{
    if (request.target == nullptr) {
        return;
    }
    // Placed and measured once for all five passes.
    const FormattedText text(request.target->fontMetrics(), request.text, request.rect,
                             request.format);
    if (request.outline != 0) {
        request.target->setPen(ToQColor(request.outlineColor));
        for (const DiagonalMove move : kOutlineMoves) {
            text.Draw(*request.target, move.dx, move.dy);
        }
    }
    request.target->setPen(ToQColor(request.textColor));
    text.Draw(*request.target, 0, 0);
}
