#include "render/formatted_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// Keeps the layout arithmetic (anchor minus width, top plus two heights) far
// from overflow whatever text it is given.
constexpr int kMaxExtent = 1 << 24;

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int alignedLeft(const TextRect& rect, int lineWidth, uint32_t format)
{
    if (format & kDtRight) {
        return rect.right - lineWidth;
    }
    if (format & kDtCenter) {
        return rect.left + (rect.right - rect.left - lineWidth) / 2;
    }
    return rect.left;
}

void drawUnderlines(QPainter& painter, const QFontMetrics& metrics, const MnemonicLine& line,
                    QPoint origin)
{
    const int thickness = std::max(1, metrics.lineWidth());
    const int y = origin.y() + metrics.underlinePos();
    for (const auto& underline : line.underlines) {
        const int x = origin.x() + metrics.horizontalAdvance(line.text.left(underline.start));
        const int width =
            metrics.horizontalAdvance(line.text.mid(underline.start, underline.length));
        painter.fillRect(QRect(x, y, width, thickness), painter.pen().color());
    }
}

void drawLines(QPainter& painter, const QString& text, const TextRect& rect, uint32_t format)
{
    const QFontMetrics metrics = painter.fontMetrics();
    int top = rect.top;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const MnemonicLine line = ProcessMnemonics(raw);
        const int left = alignedLeft(rect, metrics.horizontalAdvance(line.text), format);
        const QPoint baseline(left, top + metrics.ascent());
        painter.drawText(baseline, line.text);
        drawUnderlines(painter, metrics, line, baseline);
        top += metrics.height();
    }
}

}  // namespace

TextExtent MeasureText(const QFontMetrics& metrics, std::string_view text)
{
    const int cx = metrics.horizontalAdvance(toQString(text));
    return {std::clamp(cx, 0, kMaxExtent), std::clamp(metrics.height(), 0, kMaxExtent)};
}

MnemonicLine ProcessMnemonics(const QString& line)
{
    MnemonicLine result;
    result.text.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('&')) {
            result.text += line[i];
            continue;
        }
        if (++i == line.size()) {
            break;
        }
        if (line[i] != QLatin1Char('&')) {
            const qsizetype length =
                line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            result.underlines.push_back({result.text.size(), length});
            result.text += line.mid(i, length);
            i += length - 1;
            continue;
        }
        result.text += line[i];
    }
    return result;
}

void DrawFormattedText(QPainter& painter, std::string_view text, const TextRect& rect,
                       uint32_t format)
{
    const QString unicode = toQString(text);
    if (format & kDtNoClip) {
        drawLines(painter, unicode, rect, format);
        return;
    }
    painter.save();
    painter.setClipRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                        Qt::IntersectClip);
    drawLines(painter, unicode, rect, format);
    painter.restore();
}
