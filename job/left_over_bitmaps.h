// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// How many bitmaps of pattern in folder carry a higher number than the last
// of the written ones: what an earlier run with more subpictures left
// behind (FindLeftOverFiles names the other outputs' files as well). They
// are only counted; the user's files are never deleted.
int CountLeftOverBitmaps(const std::string& folder, const std::string& pattern, int written);

// "2 bitmaps named trip.NNNN.bmp from an earlier run are left in the folder":
// how the batch command and the window name them.
std::string LeftOverNote(int count, const std::string& pattern);
