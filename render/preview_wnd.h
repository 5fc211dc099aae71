// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "render/bitmap_info_header.h"
#include "render/dv_decoder.h"

class FrameSource;
class MessageTarget;
class QPainter;
struct SettingsValues;

// The preview: one frame of the open clip, decoded and stretched over the
// client area, with the dotted safe-area guides and the caption drawn where
// the subpicture puts it, in the display colours of the caption style. Without
// a DV decoder it shows a grey placeholder with a hint instead of the video.
// A left click posts WM_PREVIEW_CLICK with the client coordinates.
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
    // at frame n, and opens a decoder for the reader's frame format.
    void SetSource(FrameSource* source, uint32_t n);
    // Paints the whole window now, without erasing it first.
    void Repaint();

    bool HasDecoder() const { return codec != nullptr; }
    bool HasDecodeBuffer() const { return !decodeBuffer.empty(); }

    // The frame to show; the main window sets it directly, then calls Repaint.
    uint32_t frame = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FillFormats();
    bool ReserveDecodeBuffer();
    bool DrawVideo(QPainter& painter, std::span<const uint8_t> frameBytes, int width, int height);
    void DrawPlaceholder(QPainter& painter, int width, int height);
    void DrawGuides(QPainter& painter, int width, int height, bool overVideo);
    void DrawCaption(QPainter& painter, const std::string& caption, int width, int height);

    SettingsValues& m_settings;
    MessageTarget* m_clickTarget;
    DecoderOpener m_openDecoder;

    FrameSource* reader = nullptr;
    std::unique_ptr<DvDecoder> codec;
    BITMAPINFOHEADER inFormat;
    BITMAPINFOHEADER outFormat;
    std::vector<uint8_t> decodeBuffer;  // empty: none
};
