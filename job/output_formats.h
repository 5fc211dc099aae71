// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The outputs one scan can write, as the bits of the "formats" setting.
inline constexpr int32_t kFormatSst = 1 << 0;     // the .sst script and its BMPs
inline constexpr int32_t kFormatSpumux = 1 << 1;  // the spumux XML and its PNGs
inline constexpr int32_t kFormatSrt = 1 << 2;     // SubRip text subtitles
inline constexpr int32_t kFormatVtt = 1 << 3;     // WebVTT text subtitles
inline constexpr int32_t kFormatChapters = 1 << 4;  // the chapter list of the scenes
inline constexpr int32_t kFormatDvd = 1 << 5;       // a DVD-Video folder
inline constexpr int32_t kFormatIso = 1 << 6;       // its disc image (implies kFormatDvd)
// The subtitle lists, which the scan alone writes.
inline constexpr int32_t kAllFormats = kFormatSst | kFormatSpumux | kFormatSrt | kFormatVtt;
// The outputs written once the scan has reached the clip's end.
inline constexpr int32_t kSceneFormats = kFormatChapters | kFormatDvd | kFormatIso;
inline constexpr int32_t kKnownFormats = kAllFormats | kSceneFormats;

// What a job writes for a stored value: any value outside 1 to 127 means the
// .sst alone, the choice of every user from before there was a choice. The
// image brings its DVD folder.
int32_t EffectiveFormats(int32_t stored);

// "sst,spumux,srt,vtt,chapters,dvd,iso" (in any order, each name once or
// more) as format bits; none for an empty list or an unknown name.
std::optional<int32_t> ParseFormatList(std::string_view list);

// The chosen names in their fixed order, joined by commas.
std::string FormatListText(int32_t formats);
