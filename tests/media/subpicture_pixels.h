// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <map>
#include <string>
#include <utility>

struct AVSubtitleRect;

// The pixels of a subpicture that are not clear, ARGB, by column and row:
// the form in which a decoded subpicture and the bitmap it was drawn from
// are compared.
using SubpicturePixels = std::map<std::pair<int, int>, QRgb>;

// The pixels of a spumux PNG that are not clear.
SubpicturePixels PngPixels(const std::string& path);

// Adds the pixels of a subpicture FFmpeg decoded that are not clear, at
// their place on the screen.
void AddDecodedPixels(const AVSubtitleRect& rect, SubpicturePixels& pixels);
