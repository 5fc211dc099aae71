// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "res/translatable.h"

// The user's choices by name, each fact in one place: the settings record
// stores them as the plain numbers of the settings file (a damaged or older
// file may hold any number, and what such a number means is said at each
// field), the pages, the batch command and the job read them through these.

// The cut of the subtitles: one subpicture per second, minute or day of
// recording time ("step"). Any other stored value cuts nowhere.
enum class Step : int32_t { Second = 0, Minute = 1, Day = 2 };
// The caption's alignment at its anchor ("align").
enum class Alignment : int32_t { Left = 0, Center = 1, Right = 2 };
// Which part of the caption comes first ("timeup"): any nonzero value is time first.
enum class Order : int32_t { DateFirst = 0, TimeFirst = 1 };
// The caption's lines ("lines"): any value but one is two lines.
enum class Lines : int32_t { One = 1, Two = 2 };

template <typename Choice>
constexpr int32_t Stored(Choice choice)
{
    return static_cast<int32_t>(choice);
}

// How the camera's date and time fields are read ("clockzone"): as local
// time of the machine's zone, normalised through it, or as the camera wrote
// them, the same on every machine.
enum class ClockZone : int32_t { Machine = 0, AsRecorded = 1 };

inline constexpr int32_t kHighestStep = Stored(Step::Day);
inline constexpr int32_t kHighestAlignment = Stored(Alignment::Right);
inline constexpr int32_t kHighestClockZone = Stored(ClockZone::AsRecorded);
// The longest dropout a run holds its caption over ("holdframes"): ten
// seconds of PAL video.
inline constexpr int32_t kHighestHoldFrames = 250;
// The MP4's worst quality ("mp4crf"): H.264's highest constant rate factor.
inline constexpr int32_t kWorstMp4Quality = 51;

constexpr Order OrderOf(int32_t timeup)
{
    return timeup != 0 ? Order::TimeFirst : Order::DateFirst;
}
constexpr Lines LinesOf(int32_t lines)
{
    return lines == Stored(Lines::One) ? Lines::One : Lines::Two;
}

// Each step's name on the command line and its text on the summary page
// (shown translated under the context "StepChoice").
struct StepChoice {
    Step step;
    std::string_view name;
    std::string_view shortText;
};
inline constexpr std::array<StepChoice, 3> kSteps{{
    {Step::Second, "second", QT_TRANSLATE_NOOP("StepChoice", "1 sec.")},
    {Step::Minute, "minute", QT_TRANSLATE_NOOP("StepChoice", "1 min.")},
    {Step::Day, "day", QT_TRANSLATE_NOOP("StepChoice", "1 day")},
}};

// The step a stored value names; none for any other value.
std::optional<StepChoice> StepChoiceOf(int32_t stored);
std::optional<Step> StepNamed(std::string_view name);

// The outputs a job can write, one row each: its bit of the "formats"
// setting, its name (command line, summary page, check box), and its files
// in the target folder, each the pattern followed by a suffix, '#' standing
// for the event number (the first suffix is the output's list, named by the
// summary). Rows not yet written reserve their bit, so a stored value never
// changes its meaning when they come.
struct OutputFormat {
    int32_t bit;
    std::string_view name;
    std::array<std::string_view, 2> suffixes;  // empty when there is none
    bool written;
    // The output is a folder the run makes anew (an earlier run's folder at
    // its name is replaced), not a file.
    bool folder = false;
};

inline constexpr int32_t kFormatSst = 1 << 0;
inline constexpr int32_t kFormatSpumux = 1 << 1;
inline constexpr int32_t kFormatSrt = 1 << 2;
inline constexpr int32_t kFormatVtt = 1 << 3;
inline constexpr int32_t kFormatChapters = 1 << 4;
inline constexpr int32_t kFormatDvd = 1 << 5;
inline constexpr int32_t kFormatIso = 1 << 6;
inline constexpr int32_t kFormatMkv = 1 << 7;
inline constexpr int32_t kFormatMp4 = 1 << 8;

// clang-format off
inline constexpr std::array<OutputFormat, 9> kOutputFormats{{
    {kFormatSst,    "sst",      {".sst", ".#.bmp"},        true},   // script and its BMPs
    {kFormatSpumux, "spumux",   {".spumux.xml", ".#.png"}, true},   // spumux XML and its PNGs
    {kFormatSrt,    "srt",      {".srt", ""},              true},   // SubRip
    {kFormatVtt,    "vtt",      {".vtt", ""},              true},   // WebVTT
    {kFormatChapters, "chapters", {".chapters.txt", ""},   true},   // the scenes as chapters
    {kFormatDvd,    "dvd",      {".dvd", ""},              true, true},   // a DVD-Video folder
    {kFormatIso,    "iso",      {".iso", ""},              true},   // its disc image
    {kFormatMkv,    "mkv",      {".mkv", ""},              true},   // the clip with the date as tracks
    {kFormatMp4,    "mp4",      {".mp4", ""},              true},   // H.264 with the captions drawn in
}};
// clang-format on

// The bits of every output that is written.
constexpr int32_t WrittenFormats()
{
    int32_t bits = 0;
    for (const OutputFormat& format : kOutputFormats) {
        bits |= format.written ? format.bit : 0;
    }
    return bits;
}
inline constexpr int32_t kWrittenFormats = WrittenFormats();
// The subtitle lists, which the scan alone writes.
inline constexpr int32_t kAllFormats = kFormatSst | kFormatSpumux | kFormatSrt | kFormatVtt;
// The outputs written once the scan has reached the clip's end, from the
// clip's scenes.
inline constexpr int32_t kSceneFormats =
    kFormatChapters | kFormatDvd | kFormatIso | kFormatMkv | kFormatMp4;

// Whether a stored "formats" value chooses only outputs that are written,
// at least one.
constexpr bool IsWrittenFormats(int32_t stored)
{
    return stored != 0 && (stored & ~kWrittenFormats) == 0;
}

// What a job writes for a stored value: one with a bit of no written output,
// or none, means the .sst alone, the choice of every user from before there
// was a choice. The image brings its DVD folder, which it is made of.
constexpr int32_t EffectiveFormats(int32_t stored)
{
    if (!IsWrittenFormats(stored)) {
        return kFormatSst;
    }
    return (stored & kFormatIso) != 0 ? stored | kFormatDvd : stored;
}

// The row of a bit; nullptr when no row has it.
const OutputFormat* OutputFormatOf(int32_t bit);
