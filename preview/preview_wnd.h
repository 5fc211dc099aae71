// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "media/bitmap_info_header.h"
#include "media/dv_decoder.h"
#include "platform/system_time.h"

class FrameSource;
class MessageTarget;
class QPainter;
struct SettingsValues;

// The preview: one frame of the open clip, decoded and stretched over the
// client area, with the dotted safe-area guides and the caption drawn where
// the subpicture puts it, in the display colours of the caption style. Without
// a DV decoder it shows a grey placeholder with a hint instead of the video.
// A left click posts WM_PREVIEW_CLICK with the client coordinates.
//
// The frame is read and decoded when the clip or the frame changes, into a
// kept picture with its recording time; a paint only draws what is kept, so
// a read error is reported once for each change, never by a repaint. The
// decoder stretches the picture to the client size as it converts it, on
// this thread, so a paint is a plain copy; a new client size (a zoom change)
// decodes the kept frame's bytes once more, without reading. A frame that
// cannot be read or decoded keeps what was shown. The last column and row of
// the client area, which the picture leaves out, and a window with nothing
// to show hold the window's background.
class CPreviewWnd : public QWidget {
public:
    // Opens a decoder as the platform's codec interface would (type, handler,
    // mode); none when there is no such decoder.
    using DecoderOpener =
        std::function<std::unique_ptr<DvDecoder>(uint32_t type, uint32_t handler, int mode)>;

    // The caption style is read from settings at every paint; the program
    // passes its live record (*g_pSettings). Clicks go to clickTarget.
    explicit CPreviewWnd(SettingsValues& settings, MessageTarget* clickTarget = nullptr,
                         QWidget* parent = nullptr);
    ~CPreviewWnd() override;

    void SetClickTarget(MessageTarget* clickTarget) { m_clickTarget = clickTarget; }
    // Replaces the way SetSource opens its decoder (DvDecoder::Open).
    void SetDecoderOpener(DecoderOpener opener) { m_openDecoder = std::move(opener); }

    // Binds the preview to reader (not owned; it must outlive the binding)
    // at frame n, opens a decoder for the reader's frame format and reads
    // and decodes frame n.
    void SetSource(FrameSource* source, uint32_t n);
    // Shows frame n: reads and decodes it when it is another frame than the
    // one to show now. The main window calls it, then Repaint.
    void SetFrame(uint32_t n);
    // Shows frame n as soon as the window's events are handled: moves of the
    // slider that come faster than frames are read and decoded (a drag over
    // a clip that is not in the page cache) coalesce to the latest, so the
    // preview never works through frames the user has passed.
    void ShowFrameSoon(uint32_t n);
    uint32_t Frame() const { return frame; }  // the frame shown, or to show soon
    // Paints the whole window now, without erasing it first.
    void Repaint();
    // The settings' recording clock changed: the frame's recording time is
    // taken anew for the caption, without reading the frame again.
    void ClockChanged();

    bool HasDecoder() const { return codec != nullptr; }
    bool HasDecodeBuffer() const { return !decodeBuffer.empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What a paint draws under the guides and the caption.
    enum class Shown { Nothing, Video, Placeholder };

    void FillFormats();
    bool ReserveDecodeBuffer();
    void LoadFrame();
    void ReadRecordingTime();
    std::optional<std::span<const uint8_t>> ReadFrameBytes(uint32_t n);
    QSize PictureSize() const;
    bool DecodePicture(std::span<const uint8_t> frameBytes);
    void FitPictureToClient();
    void DrawPlaceholder(QPainter& painter, int width, int height);
    void DrawGuides(QPainter& painter, int width, int height, bool overVideo);
    void DrawCaption(QPainter& painter, const std::string& caption, int width, int height);

    SettingsValues& m_settings;
    MessageTarget* m_clickTarget;
    DecoderOpener m_openDecoder;

    uint32_t frame = 0;  // the frame to show
    QTimer m_loadSoon;   // runs while frame waits to be read and decoded
    FrameSource* reader = nullptr;
    std::unique_ptr<DvDecoder> codec;
    BITMAPINFOHEADER inFormat;
    BITMAPINFOHEADER outFormat;
    // Reserved as the platform's codec interface has it; without it nothing
    // is shown. The picture itself is decoded into m_spare, then m_picture.
    std::vector<uint8_t> decodeBuffer;  // empty: none

    Shown m_shown = Shown::Nothing;
    QImage m_picture;                     // the decoded frame at the client size
    std::vector<uint8_t> m_pictureBytes;  // the frame's bytes it was decoded from
    QImage m_spare;                       // the next picture is decoded here
    std::optional<SYSTEMTIME> m_when;     // its recording time, when it has one
    bool m_timeReadable = false;          // whether its head could be read for it
};
