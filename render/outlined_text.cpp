#include "render/outlined_text.h"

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

void drawIn(const OutlinedText& request, COLORREF color, const TextRect& rect)
{
    request.target->setPen(ToQColor(color));
    DrawFormattedText(*request.target, request.text, rect, request.format);
}

}  // namespace

void DrawOutlinedText(const OutlinedText& request)
{
    if (request.target == nullptr) {
        return;
    }
    if (request.outline != 0) {
        for (const Offset offset : kOutlineOffsets) {
            drawIn(request, request.outlineColor, request.rect.Moved(offset.dx, offset.dy));
        }
    }
    drawIn(request, request.textColor, request.rect);
}
