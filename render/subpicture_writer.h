#pragma once

#include <string_view>

#include "settings/settings_values.h"

// Draws caption into a width x height subpicture with the look of settings
// (font, x, y, align, drawoutline) and writes it as a 4-bit RLE BMP named
// fileName inside settings.targetdir. Answers 1 when the file was written;
// 0 after an error box (no memory, no canvas, or the file could not be
// created or written; that box names the file).
int WriteSubpicture(const SettingsValues& settings, int width, int height,
                    std::string_view caption, std::string_view fileName);
