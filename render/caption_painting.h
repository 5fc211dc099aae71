// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "settings/settings_values.h"

class QFont;
class QPainter;

// How a subpicture's caption is painted.

// Aliased drawing with the caption font.
void PrepareCaptionPainter(QPainter& painter, const QFont& font);

// The text-in-rectangle flags of the caption: its alignment, never clipped.
uint32_t CaptionFormat(const SettingsValues& settings);
