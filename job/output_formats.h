// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/choices.h"

// "sst,spumux,srt,vtt,chapters,dvd,iso" (in any order, each name once or more) as format bits;
// none for an empty list or a name of no written output.
std::optional<int32_t> ParseFormatList(std::string_view list);

// The names of the chosen written outputs in their fixed order, joined by commas.
std::string FormatListText(int32_t formats);
