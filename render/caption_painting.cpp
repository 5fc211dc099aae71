// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_painting.h"

#include <QPainter>

#include "render/formatted_text.h"

void PrepareCaptionPainter(QPainter& painter, const QFont& font)
{
    // A painter starts with text antialiasing on. The font's NoAntialias
    // wins for glyphs already; with the hints off, large glyphs that are
    // filled as paths stay aliased too, so only the three key colours appear.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
}

uint32_t CaptionFormat(const SettingsValues& settings)
{
    return static_cast<uint32_t>(settings.align) | kDtNoClip;
}
