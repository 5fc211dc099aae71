// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/formatted_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// Keeps the layout arithmetic (anchor minus width, top plus two heights) far
// from overflow whatever text it is given.
constexpr int kMaxExtent = 1 << 24;

// The explicit length means the view needs no terminating NUL.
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

}  // namespace

TextExtent MeasureText(const QFontMetrics& metrics, std::string_view text)
{
    const int cx = metrics.horizontalAdvance(toQString(text));
    return {std::clamp(cx, 0, kMaxExtent), std::clamp(metrics.height(), 0, kMaxExtent)};
}

// One pass over the UTF-16 units: "a&&b&c" becomes "a&bc" with one underline at start 3, length 1.
MnemonicLine ProcessMnemonics(const QString& line)
{
    MnemonicLine result;
    result.text.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('&')) {
            result.text += line[i];
            continue;
        }
        // Steps past the '&' and tests the end before line[i] is read again.
        if (++i == line.size()) {
            break;
        }
        if (line[i] != QLatin1Char('&')) {
            // A surrogate pair is copied and underlined as a unit; a high surrogate that ends the
            // line counts as 1.
            const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            // The start is an offset into the processed text, so it must be taken before the
            // character is appended.
            result.underlines.push_back({result.text.size(), length});
            result.text += line.mid(i, length);
            // The loop's own increment covers the remaining unit.
            i += length - 1;
            continue;
        }
        result.text += line[i];
    }
    return result;
}

FormattedText::FormattedText(const QFontMetrics& metrics, std::string_view text,
                             const TextRect& rect, uint32_t format)
    : m_rect(rect), m_format(format)
{
    // A font may report a line width of 0, which would make the underline vanish.
    const int thickness = std::max(1, metrics.lineWidth());
    int top = rect.top;
    // The split keeps empty parts, so a blank line still takes up a line's height.
    for (const QString& raw : toQString(text).split(QLatin1Char('\n'))) {
        const MnemonicLine line = ProcessMnemonics(raw);
        const int advance = metrics.horizontalAdvance(line.text);
        const int left = alignedLeft(rect, advance, format);
        // QPainter draws text at a point from its baseline, hence the ascent added to top.
        PlacedLine placed{line.text, QPoint(left, top + metrics.ascent()), advance, {}};
        for (const auto& underline : line.underlines) {
            // Measured on the processed text, since dropped '&' characters take no space.
            const int x = left + metrics.horizontalAdvance(line.text.left(underline.start));
            const int width =
                metrics.horizontalAdvance(line.text.mid(underline.start, underline.length));
            placed.underlines.emplace_back(x, placed.baseline.y() + metrics.underlinePos(), width,
                                           thickness);
        }
        m_lines.push_back(std::move(placed));
        top += metrics.height();
    }
}

void FormattedText::Draw(QPainter& painter, int dx, int dy) const
{
    const bool clipped = (m_format & kDtNoClip) == 0;
    if (clipped) {
        // The clip moves with the text. QRect's corners are inclusive while right and bottom are
        // exclusive, hence the - 1; save and restore keep the clip from outliving this call.
        const TextRect rect = m_rect.Moved(dx, dy);
        painter.save();
        painter.setClipRect(
            QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
            Qt::IntersectClip);
    }
    const QPoint offset(dx, dy);
    for (const PlacedLine& line : m_lines) {
        painter.drawText(line.baseline + offset, line.text);
        for (const QRect& underline : line.underlines) {
            painter.fillRect(underline.translated(offset), painter.pen().color());
        }
    }
    if (clipped) {
        painter.restore();
    }
}

QRect FormattedText::InkBounds(const QFontMetrics& metrics) const
{
    QRect bounds;
    for (const PlacedLine& line : m_lines) {
        if (line.text.isEmpty()) {
            continue;
        }
        bounds |= metrics.boundingRect(line.text).translated(line.baseline);
        // Covers lines of spaces, whose glyph bounds may be empty; the minimum width of 1 keeps
        // the union from ignoring this rectangle.
        bounds |= QRect(line.baseline.x(), line.baseline.y(), std::max(line.advance, 1), 1);
        for (const QRect& underline : line.underlines) {
            bounds |= underline;
        }
    }
    return bounds;
}

void DrawFormattedText(QPainter& painter, std::string_view text, const TextRect& rect,
                       uint32_t format)
{
    // The layout is measured with the painter's current font, so the font must be set before the
    // call.
    FormattedText(painter.fontMetrics(), text, rect, format).Draw(painter, 0, 0);
}
