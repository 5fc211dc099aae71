// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/outlined_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>

#include "render/formatted_text.h"

namespace {

struct Offset {
    int dx;
    int dy;
};

// Up-left, down-right, up-right, down-left.
constexpr std::array<Offset, 4> kOutlineOffsets{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};

}  // namespace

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
        for (const Offset offset : kOutlineOffsets) {
            text.Draw(*request.target, offset.dx, offset.dy);
        }
    }
    request.target->setPen(ToQColor(request.textColor));
    text.Draw(*request.target, 0, 0);
}
