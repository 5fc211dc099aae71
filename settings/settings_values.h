// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/logfont.h"
#include "settings/choices.h"

inline constexpr int kPictureSlots = 7;
inline constexpr int kPictureMaxChars = 29;  // characters (code points) per picture

// Everything the user chooses, without the clip reader: a plain copyable value.
// The scan job works on its own copy, so later changes in the window never
// reach a running job. The member initialisers are the defaults of a first
// start (the font height assumes 96 dots per inch; Settings corrects it for
// the screen in use).
struct SettingsValues {
    std::string source;     // path of the source clip
    std::string targetdir;  // folder of the script, no trailing separator
    std::string pattern;    // script name without ".sst"; names the bitmaps too
    int32_t step = Stored(Step::Second);  // settings/choices.h names each value

    // Slot 0 is a single space (no date / no time), slot 1 the built-in
    // picture, slots 2 to 6 the user's; slots from the count up are empty.
    std::array<std::string, kPictureSlots> datelist{" ", "dd.MM.yy"};
    std::array<std::string, kPictureSlots> timelist{" ", "HH':'mm':'ss"};
    uint32_t timecount = 2;
    uint32_t datecount = 2;

    int32_t timeup = Stored(Order::TimeFirst);  // nonzero: time before date
    int32_t lines = Stored(Lines::Two);         // 1: one line; any other value: two lines
    uint32_t timeformat = 1;   // index into timelist; 0 shows no time
    uint32_t dateformat = 1;   // index into datelist; 0 shows no date
    double x = 0.08;           // caption anchor, fraction of the frame width
    double y = 0.75;           // caption top, fraction of the frame height
    LOGFONTA font = DefaultCaptionFont(96);
    int32_t align = Stored(Alignment::Left);
    int32_t drawoutline = 1;
    int32_t color1 = 3;        // text colour, index into ColorTable
    int32_t color2 = 2;        // outline colour
    int32_t contrast1 = 10;    // text contrast 0 to 15
    int32_t contrast2 = 10;    // outline contrast 0 to 15
    int32_t follow = 1;        // the preview follows a running scan
    // What a job writes: the bits of the outputs (settings/choices.h).
    int32_t formats = kFormatSst;
    // The recording clock: whole seconds added to every frame's recording
    // time; 0 reads the camera's fields as local time of the machine's zone,
    // 1 as the camera recorded them.
    int32_t clockshift = 0;
    int32_t clockzone = 0;
    // A run holds its caption over a dropout of up to this many frames
    // without recording time (0 to 250).
    int32_t holdframes = 0;
    // The language of day and month names, AM/PM and eras: a locale name
    // such as "ru_RU", or empty for the user's own.
    std::string locale;
    // The DVD and the chapters: a jump of the recording time forward by more
    // than scenegap seconds (0: never) or back by any amount begins a scene;
    // dvdsubon nonzero shows the disc's subtitles from the start;
    // dvdlanguage is the subtitles' two-letter language code, or empty.
    int32_t scenegap = 60;
    int32_t dvdsubon = 1;
    std::string dvdlanguage;
    // mkvsubon nonzero marks the Matroska file's subtitle tracks to be shown
    // from the start; their language is dvdlanguage.
    int32_t mkvsubon = 0;
    // The MP4's quality: the H.264 constant rate factor, 0 (lossless) to 51
    // (worst); lower is better and larger.
    int32_t mp4crf = 20;

    // 24-point Arial, normal weight, drawn without antialiasing.
    static LOGFONTA DefaultCaptionFont(int dotsPerInch);
};
