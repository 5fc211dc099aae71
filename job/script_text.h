// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "job/subtitle_event.h"

// The texts of the subtitle script that a DVD authoring tool imports with the
// bitmaps: 8-bit text, TAB-separated fields, CR LF line ends.

// The header: stream name, subpicture area of a width x height frame, the
// DVD colour numbers (colour indices + 1) and contrasts, the bitmap folder.
std::string BuildScriptHeader(std::string_view pattern, int width, int height, int color1,
                              int color2, int contrast1, int contrast2, std::string_view targetdir);

// "number TAB start TAB end TAB fileName CR LF".
std::string FormatEventLine(const SubtitleEvent& event);

// "<targetdir>/<pattern>.sst".
std::string ScriptPath(std::string_view targetdir, std::string_view pattern);

// "<pattern>.<number, at least four digits>.bmp", without a folder.
std::string BitmapName(std::string_view pattern, int number);
