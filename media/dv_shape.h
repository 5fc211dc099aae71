// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/av_owners.h"

// What a DV clip's video says of its system and its screen.

// A DV system is told by its frame rate: 25 is PAL, 29.97 NTSC.
bool IsPalRate(AVRational rate);
// Whether the picture is meant for a 16:9 screen (its pixel shape makes it
// wider than 3:2 on the screen).
bool IsWideDv(const AVCodecParameters& dv);
