// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "render/text_rect.h"
#include "settings/settings_values.h"

class QFont;
class QPainter;

// How every subpicture drawing paints its caption, whole picture or band.

// Aliased drawing with the caption font.
void PrepareCaptionPainter(QPainter& painter, const QFont& font);

// The text-in-rectangle flags of the caption: its alignment, never clipped.
uint32_t CaptionFormat(const SettingsValues& settings);

// The caption in black at rect, outlined in red first when outline is set.
void DrawCaption(QPainter& painter, const SettingsValues& settings, std::string_view caption,
                 const TextRect& rect, int32_t outline);
