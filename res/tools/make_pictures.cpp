// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's own pictures into res/: the window icon at 16, 32 and
// 48 pixels (icon/orlecto_*.png), drawn at each size so the small ones stay
// crisp; the 256-pixel master (icon/orlecto_256.png) and the 64- and
// 128-pixel desktop icons scaled down from it; and the About picture
// (bitmap/about.bmp).
// The outputs are committed; run this again only to change them:
//   cmake --build --preset debug --target orlecto_make_pictures
//   QT_QPA_PLATFORM=offscreen build/debug/res/orlecto_make_pictures res
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The About picture fills its control of 153 x 108 dialog units, which is
// 229 x 176 pixels at the dialog font's base units (6 x 13).
constexpr int kAboutWidth = 229;
constexpr int kAboutHeight = 176;

// The desktop's largest usual icon size; the smaller desktop sizes are made from it.
constexpr int kIconMasterSize = 256;

const QColor kNight(0x14, 0x1d, 0x36);
const QColor kDeepNight(0x07, 0x0b, 0x18);
const QColor kSubtitleYellow(0xff, 0xe0, 0x3a);

// A small landscape, as a camcorder might have seen it: sky, sun, two hills.
void DrawLandscape(QPainter& painter, const QRectF& frame)
{
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0.0, QColor(0x4a, 0x8f, 0xd8));
    sky.setColorAt(0.7, QColor(0xbf, 0xdc, 0xf2));
    painter.fillRect(frame, sky);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xd8, 0x6a));
    const qreal sun = frame.height() * 0.16;
    painter.drawEllipse(
        QPointF(frame.left() + frame.width() * 0.74, frame.top() + frame.height() * 0.3), sun, sun);

    QPainterPath farHill(QPointF(frame.left(), frame.bottom()));
    farHill.lineTo(frame.left(), frame.top() + frame.height() * 0.62);
    farHill.cubicTo(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.38,
                    frame.left() + frame.width() * 0.55, frame.top() + frame.height() * 0.7,
                    frame.right(), frame.top() + frame.height() * 0.5);
    farHill.lineTo(frame.bottomRight());
    painter.setBrush(QColor(0x4f, 0x8a, 0x4a));
    painter.drawPath(farHill);

    QPainterPath nearHill(QPointF(frame.left(), frame.bottom()));
    nearHill.lineTo(frame.left(), frame.top() + frame.height() * 0.8);
    nearHill.cubicTo(frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.62,
                     frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.9,
                     frame.right(), frame.top() + frame.height() * 0.72);
    nearHill.lineTo(frame.bottomRight());
    painter.setBrush(QColor(0x2f, 0x63, 0x33));
    painter.drawPath(nearHill);
}

// Text with a one-pixel black outline and no antialiasing: the look of the
// subpictures the program writes.
void DrawOutlined(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                  const QColor& ink)
{
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(sharp);
    painter.setPen(Qt::black);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            painter.drawText(box.translated(dx, dy), Qt::AlignCenter, text);
        }
    }
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

QImage DrawAbout()
{
    QImage image(kAboutWidth, kAboutHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient night(0, 0, 0, kAboutHeight);
    night.setColorAt(0.0, kNight);
    night.setColorAt(1.0, kDeepNight);
    painter.fillRect(image.rect(), night);

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 4, kAboutWidth, 30), Qt::AlignCenter, QStringLiteral("Orlecto"));

    const QRectF frame(14, 38, kAboutWidth - 28, 108);
    QPainterPath rounded;
    rounded.addRoundedRect(frame, 5, 5);
    painter.save();
    painter.setClipPath(rounded);
    DrawLandscape(painter, frame);
    painter.restore();
    painter.setPen(QPen(QColor(0xd0, 0xd6, 0xe4), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded);

    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(14);
    caption.setBold(true);
    DrawOutlined(painter, QRect(14, 118, kAboutWidth - 28, 22),
                 QStringLiteral("09:03:07   07.05.02"), caption, kSubtitleYellow);

    QFont note(QStringLiteral("Liberation Sans"));
    note.setPixelSize(11);
    painter.setFont(note);
    painter.setPen(QColor(0xb8, 0xc2, 0xd8));
    painter.drawText(QRect(0, 150, kAboutWidth, 20), Qt::AlignCenter,
                     QStringLiteral("DV recording time as DVD subtitles"));
    return image;
}

// A small screen with a landscape and a yellow subtitle bar.
QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal edge = size / 16.0;
    const QRectF body(edge * 0.5, edge * 1.5, size - edge, size - edge * 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeepNight);
    painter.drawRoundedRect(body, edge * 2, edge * 2);

    const QRectF screen = body.adjusted(edge * 1.5, edge * 1.5, -edge * 1.5, -edge * 1.5);
    painter.save();
    painter.setClipRect(screen);
    DrawLandscape(painter, screen);
    painter.restore();

    const qreal barHeight = std::max(2.0, screen.height() * 0.2);
    const QRectF bar(screen.left() + screen.width() * 0.15, screen.bottom() - barHeight * 1.5,
                     screen.width() * 0.7, barHeight);
    painter.setBrush(Qt::black);
    painter.drawRect(bar.adjusted(-edge * 0.5, -edge * 0.5, edge * 0.5, edge * 0.5));
    painter.setBrush(kSubtitleYellow);
    painter.drawRect(bar);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RES_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir res(QString::fromLocal8Bit(argv[1]));
    bool written = DrawAbout().save(res.filePath(QStringLiteral("bitmap/about.bmp")), "BMP");
    const auto saveIcon = [&res](const QImage& icon) {
        return icon.save(res.filePath(QStringLiteral("icon/orlecto_%1.png").arg(icon.width())),
                         "PNG");
    };
    for (const int size : {16, 32, 48}) {
        written = saveIcon(DrawIcon(size)) && written;
    }
    const QImage master = DrawIcon(kIconMasterSize);
    written = saveIcon(master) && written;
    for (const int size : {64, 128}) {
        written = saveIcon(master.scaled(size, size, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation)) &&
                  written;
    }
    if (!written) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
