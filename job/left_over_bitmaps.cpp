// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/left_over_bitmaps.h"

#include <algorithm>

#include "job/left_over_files.h"
#include "settings/choices.h"

// Narrows the general left-over search to the kFormatSst pictures; LeftOverNote raises its count
// to at least 1, because LeftOverNotes skips zero counts and front() needs an entry.
int CountLeftOverBitmaps(const std::string& folder, const std::string& pattern, int written)
{
    return CountNumberedPictures(folder, pattern, OutputFormatOf(kFormatSst)->suffixes[1], written);
}

std::string LeftOverNote(int count, const std::string& pattern)
{
    LeftOverFiles bitmaps;
    bitmaps.pictures.push_back({kFormatSst, std::max(count, 1)});
    return LeftOverNotes(bitmaps, pattern).front();
}
