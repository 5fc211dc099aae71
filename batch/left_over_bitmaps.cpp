// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/left_over_bitmaps.h"

#include "job/left_over_files.h"
#include "settings/choices.h"

// Hands its arguments to CountNumberedPictures, adding the second suffix of the kFormatSst output
// format.
int CountLeftOverBitmaps(const std::string& folder, const std::string& pattern, int written)
{
    return CountNumberedPictures(folder, pattern, OutputFormatOf(kFormatSst)->suffixes[1], written);
}
