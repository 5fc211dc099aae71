// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "render/formatted_text.h"
#include "render/text_rect.h"

// Where a caption of the measured extent goes on a width x height surface
// (the frame for a subpicture, the client area for the preview). The anchor
// is (width * x, height * y), truncated toward zero; with align bit 1 (right)
// the text ends at the anchor, else with bit 0 (center) it is centred on it,
// else it starts there. The rectangle is as wide as the whole caption measured
// in one run and two lines high whatever the number of lines, so each line
// of a two-line caption starts at, centres on or ends at the anchor.
TextRect LayoutCaption(int width, int height, double x, double y, int32_t align,
                       TextExtent extent);
