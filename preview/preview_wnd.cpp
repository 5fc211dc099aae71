// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/preview_wnd.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/error_box.h"
#include "platform/message_target.h"
#include "platform/system_time.h"
#include "platform/window_messages.h"
#include "reader/frame_source.h"
#include "render/caption_font.h"
#include "render/caption_layout.h"
#include "render/caption_text.h"
#include "render/color_table.h"
#include "render/formatted_text.h"
#include "render/outlined_text.h"
#include "res/string_table.h"
#include "settings/clock_choices.h"
#include "settings/settings_values.h"

namespace {

// The decode buffer holds the picture and this much to spare.
constexpr int64_t kDecodeSlackBytes = 4096;
// The largest decoded picture worth reserving memory for: far above any DV
// frame (HD DV is 1920 x 1080), far below what a forged AVI header can claim.
constexpr int64_t kLargestDecodedImageBytes = int64_t{64} << 20;

const QColor kPlaceholderGrey(196, 196, 196);
const QColor kGuideBlue(0, 0, 255);
const char kPlaceholderHint[] = "Install any DV VFW codec!";

// Bytes of a 24-bit picture of the header's size; -1 for a size no picture has.
int64_t Rgb24ImageBytes(const BITMAPINFOHEADER& format)
{
    if (format.biWidth <= 0 || format.biHeight <= 0) {
        return -1;
    }
    return int64_t{format.biWidth} * format.biHeight * 3;
}

// Heights far beyond any font; keeps the conversion below free of overflow.
constexpr double kFontHeightBound = 1 << 20;

// The stored font height scaled from the decoded frame's height to the client
// height, truncated toward zero. The stored height is already in pixels of the
// frame, as the subpicture draws it, so the zoom is the only scale: at full
// size the preview's caption has the subpicture's very pixels, at half size
// it is the half-size rendering.
int32_t PreviewFontHeight(int32_t storedHeight, int clientHeight, int frameHeight)
{
    const double scaled =
        std::trunc(static_cast<double>(storedHeight) * clientHeight / frameHeight);
    return static_cast<int32_t>(std::clamp(scaled, -kFontHeightBound, kFontHeightBound));
}

// The platform's lines leave out their end point, so a line that ends where
// another starts does not draw that pixel twice. The guides are all
// horizontal or vertical.
void DrawLineWithoutEnd(QPainter& painter, QPoint from, QPoint to)
{
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    if (step.isNull()) {
        return;
    }
    painter.drawLine(from, to - step);
}

}  // namespace

CPreviewWnd::CPreviewWnd(SettingsValues& settings, MessageTarget* clickTarget, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_clickTarget(clickTarget),
      m_openDecoder(&DvDecoder::Open)
{
    // Every paint covers the whole client area (or deliberately keeps what
    // was shown), so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_loadSoon.setSingleShot(true);
    m_loadSoon.setInterval(0);
    connect(&m_loadSoon, &QTimer::timeout, this, [this] {
        LoadFrame();
        repaint();
    });
}

CPreviewWnd::~CPreviewWnd() = default;

void CPreviewWnd::SetSource(FrameSource* source, uint32_t n)
{
    m_loadSoon.stop();
    reader = source;
    frame = n;
    codec.reset();
    // A new clip shows nothing of the one before, even when its frame
    // cannot be read.
    m_shown = Shown::Nothing;
    m_picture = QImage();
    m_pictureBytes.clear();
    m_when.reset();
    if (!reader) {
        inFormat = outFormat = {};
        decodeBuffer = {};
        return;
    }
    FillFormats();
    codec = m_openDecoder(kFourCCVideoCodec, kFourCCDvsd, ICMODE_DECOMPRESS);
    if (codec && !codec->QueryDecompress(inFormat, outFormat)) {
        // A decoder that cannot take this clip is not used; an existing
        // buffer stays, so the placeholder shows.
        codec.reset();
    } else {
        ReserveDecodeBuffer();
    }
    LoadFrame();
}

void CPreviewWnd::SetFrame(uint32_t n)
{
    if (n == frame && !m_loadSoon.isActive()) {
        return;
    }
    m_loadSoon.stop();
    frame = n;
    LoadFrame();
}

// The timer of 0 ms fires once the events queued before it are handled, so
// every move that came in meanwhile only changes the frame it will load.
void CPreviewWnd::ShowFrameSoon(uint32_t n)
{
    if (n == frame && !m_loadSoon.isActive()) {
        return;
    }
    frame = n;
    m_loadSoon.start();
}

// Reads and decodes the frame to show, and its recording time, into what
// the paints draw. The reader reports its own read errors; a frame that
// cannot be read or decoded leaves what was shown.
void CPreviewWnd::LoadFrame()
{
    if (!reader || decodeBuffer.empty() || !reader->IsOpen()) {
        m_shown = Shown::Nothing;
        return;
    }
    const auto frameBytes = ReadFrameBytes(frame);
    if (!frameBytes) {
        return;
    }
    if (codec) {
        if (!DecodePicture(*frameBytes)) {
            return;
        }
        // The reader's bytes last only until its next read.
        m_pictureBytes.assign(frameBytes->begin(), frameBytes->end());
        m_shown = Shown::Video;
    } else {
        m_shown = Shown::Placeholder;
    }
    ReadRecordingTime();
}

// The recording time of the frame on show, under the settings' recording
// clock.
void CPreviewWnd::ReadRecordingTime()
{
    reader->SetRecordingClock(RecordingClockOf(m_settings));
    SYSTEMTIME when;
    m_when = reader->RecordingTime(frame, when) ? std::optional(when) : std::nullopt;
    m_timeReadable = !reader->LastFrameUnreadable();
}

// The reader keeps the head of the frame it read last, so this reads no
// file; a frame whose head could not be read is not tried again, since a
// change of the settings never reports an error.
void CPreviewWnd::ClockChanged()
{
    if (reader != nullptr && reader->IsOpen() && m_shown != Shown::Nothing && m_timeReadable) {
        ReadRecordingTime();
    }
}

// The one place the preview reads a frame's bytes.
std::optional<std::span<const uint8_t>> CPreviewWnd::ReadFrameBytes(uint32_t n)
{
    return reader->ReadFrame(n);
}

// The client's size, or the frame's own while the client has no pixels or
// more than the decoder stretches to; the paint stretches such a picture.
QSize CPreviewWnd::PictureSize() const
{
    const QSize client = size();
    const int largest = DvDecoder::kLargestStretch;
    const bool stretches = client.width() > 0 && client.height() > 0 && client.width() <= largest &&
                           client.height() <= largest;
    return stretches ? client : QSize(inFormat.biWidth, inFormat.biHeight);
}

// The picture is decoded into the spare one and kept only when it decoded
// whole.
bool CPreviewWnd::DecodePicture(std::span<const uint8_t> frameBytes)
{
    const QSize target = PictureSize();
    if (m_spare.size() != target) {
        m_spare = QImage(target, QImage::Format_RGB32);
    }
    if (m_spare.isNull()) {
        return false;
    }
    BITMAPINFOHEADER stretched = outFormat;
    stretched.biWidth = target.width();
    stretched.biHeight = -target.height();  // top row first, as QImage keeps it
    stretched.biBitCount = 32;
    stretched.biSizeImage = static_cast<uint32_t>(m_spare.sizeInBytes());
    if (m_spare.bytesPerLine() != DibStride(stretched.biWidth, 32) ||
        !codec->DecompressStretched(inFormat, frameBytes, stretched,
                                    {m_spare.bits(), static_cast<size_t>(m_spare.sizeInBytes())})) {
        return false;
    }
    std::swap(m_picture, m_spare);
    return true;
}

// A widget that is not shown gets its resize event only when it is, so a
// paint checks the size too.
void CPreviewWnd::FitPictureToClient()
{
    if (m_shown == Shown::Video && codec && m_picture.size() != PictureSize()) {
        DecodePicture(m_pictureBytes);
    }
}

void CPreviewWnd::FillFormats()
{
    inFormat = {};
    inFormat.biWidth = reader->FrameWidth();
    inFormat.biHeight = reader->FrameHeight();
    inFormat.biPlanes = 1;
    inFormat.biBitCount = 24;
    inFormat.biCompression = kFourCCDvsd;
    inFormat.biSizeImage = reader->FrameBytes();
    outFormat = inFormat;
    outFormat.biCompression = BI_RGB;
    const int64_t imageBytes = Rgb24ImageBytes(outFormat);
    outFormat.biSizeImage =
        imageBytes > 0 && imageBytes <= UINT32_MAX ? static_cast<uint32_t>(imageBytes) : 0;
}

// The header's frame size comes from the file, so a forged one may ask for
// any amount: such a size is refused like memory that cannot be had.
bool CPreviewWnd::ReserveDecodeBuffer()
{
    decodeBuffer = {};
    const int64_t imageBytes = Rgb24ImageBytes(outFormat);
    if (imageBytes > 0 && imageBytes <= kLargestDecodedImageBytes) {
        try {
            decodeBuffer.assign(static_cast<size_t>(imageBytes + kDecodeSlackBytes), 0);
            return true;
        } catch (const std::bad_alloc&) {
            decodeBuffer = {};
        }
    }
    ShowErrorBox(kStringNoMemory);
    return false;
}

void CPreviewWnd::Repaint()
{
    repaint();
}

void CPreviewWnd::resizeEvent(QResizeEvent*)
{
    FitPictureToClient();
}

void CPreviewWnd::paintEvent(QPaintEvent*)
{
    const int width = this->width();
    const int height = this->height();
    QPainter painter(this);
    // The picture leaves out the last column and row of the client area;
    // they, and a window with nothing to show, hold the window's background.
    painter.fillRect(rect(), palette().color(backgroundRole()));
    if (m_shown == Shown::Nothing) {
        return;
    }
    painter.setClipRect(QRect(0, 0, width - 1, height - 1));
    const bool overVideo = m_shown == Shown::Video;
    if (overVideo) {
        FitPictureToClient();
        // At the client's size this is a plain copy. Only when the kept
        // bytes would not decode at a new size is the old picture stretched
        // here, pixel by pixel.
        painter.drawImage(QRect(0, 0, width, height), m_picture);
    } else {
        DrawPlaceholder(painter, width, height);
    }
    DrawGuides(painter, width, height, overVideo);
    std::string caption;
    if (m_when) {
        FormatCaption(m_settings, *m_when, caption);
    }
    if (!caption.empty()) {
        DrawCaption(painter, caption, width, height);
    }
}

void CPreviewWnd::DrawPlaceholder(QPainter& painter, int width, int height)
{
    painter.fillRect(QRect(0, 0, width, height), kPlaceholderGrey);
    painter.setPen(Qt::black);
    painter.setFont(font());
    // The hint's top edge is at a fifth of the height, centred on the middle.
    const int centreX = width / 2;
    const int top = height / 5;
    const int lineHeight = QFontMetrics(font()).height();
    painter.drawText(QRect(centreX - width, top, 2 * width, lineHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromLatin1(kPlaceholderHint));
    // Both diagonals end outside the client area, where the clip leaves them.
    painter.drawLine(QPoint(0, 0), QPoint(width, height));
    painter.drawLine(QPoint(width, 0), QPoint(0, height));
}

void CPreviewWnd::DrawGuides(QPainter& painter, int width, int height, bool overVideo)
{
    const int x1 = static_cast<int>(width * 0.05);
    const int x2 = static_cast<int>(width * 0.95);
    const int y1 = static_cast<int>(height * 0.05);
    const int y2 = static_cast<int>(height * 0.95);
    const int midX = width / 2;
    const int midY = height / 2;
    const QPoint frameCorners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    // Both arms of the centre cross use x1, so they are equally long.
    const QPoint lines[][2] = {
        {{midX - x1, midY}, {midX + x1, midY}}, {{midX, midY - x1}, {midX, midY + x1}},
        {{x1, midY}, {2 * x1, midY}},           {{x2, midY}, {x2 - x1, midY}},
        {{midX, y1}, {midX, 2 * y1}},           {{midX, y2}, {midX, y2 - y1}},
    };
    QPen dotted(kGuideBlue, 1, Qt::CustomDashLine);
    dotted.setCosmetic(true);
    dotted.setDashPattern({3, 3});  // the platform's dotted cosmetic pen
    QPen gaps(Qt::white, 1);
    gaps.setCosmetic(true);
    // Over the video the gaps between the dots are opaque white, as a line
    // drawn in the surface's default background mode; over the placeholder
    // they are transparent.
    painter.save();
    // Drawn from the pixel corners, Qt's aliased one-pixel lines may lose
    // their first pixel; through the pixel centres they keep both ends.
    painter.translate(0.5, 0.5);
    const auto drawGuides = [&](const QPen& pen) {
        painter.setPen(pen);
        painter.drawPolyline(frameCorners, std::size(frameCorners));
        for (const auto& line : lines) {
            DrawLineWithoutEnd(painter, line[0], line[1]);
        }
    };
    if (overVideo) {
        drawGuides(gaps);
    }
    drawGuides(dotted);
    painter.restore();
}

void CPreviewWnd::DrawCaption(QPainter& painter, const std::string& caption, int width, int height)
{
    LOGFONTA font = m_settings.font;
    font.lfHeight = PreviewFontHeight(font.lfHeight, height, outFormat.biHeight);
    painter.save();
    // Aliased like the subpicture's glyphs, so the preview shows their shape.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(CaptionFont(font));
    const TextRect rect = LayoutCaption(width, height, m_settings.x, m_settings.y, m_settings.align,
                                        MeasureText(painter.fontMetrics(), caption));
    DrawOutlinedText({.target = &painter,
                      .text = caption,
                      .rect = rect,
                      .format = static_cast<uint32_t>(m_settings.align) | kDtNoClip,
                      .textColor = ColorTableEntry(m_settings.color1),
                      .outline = m_settings.drawoutline,
                      .outlineColor = ColorTableEntry(m_settings.color2)});
    painter.restore();
}

void CPreviewWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_clickTarget) {
        const QPoint at = event->position().toPoint();
        m_clickTarget->post(WM_PREVIEW_CLICK, static_cast<uintptr_t>(at.x()), at.y());
    }
    QWidget::mousePressEvent(event);
}
