// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/dvd_subpicture.h"

// How the one title of a disc is laid out for the authoring program.
struct DvdTitleLayout {
    std::string programStream;          // the encoded title
    std::string palettePath;            // the subpictures' palette, RGB (".rgb")
    DvdPalette palette{};
    std::vector<int64_t> chapterStarts;  // frames, ascending, the first 0
    bool pal = true;
    bool wide = false;
    bool hasSubpictures = false;
    bool subpicturesShown = true;  // the title selects the stream before it plays
    std::string language;          // two letters, or empty for none
};

// The authoring program's description of a disc in folder dest with the one
// title: its chapters where the scenes start, its palette and, when shown,
// a command before the title that turns the subpicture stream on.
std::string DvdauthorXml(const DvdTitleLayout& layout, const std::string& dest);

// The time of frame in the authoring program's chapter form, "h:mm:ss.ffffff".
std::string ChapterTime(int64_t frame, bool pal);

// The palette file: 16 lines of six hex digits, red, green, blue.
std::string PaletteFileText(const DvdPalette& palette);

// True for a language code the disc can carry: two lower-case letters.
bool IsDvdLanguage(const std::string& code);
