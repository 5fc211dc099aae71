// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The files of a pattern that an earlier run left in the target folder and
// this run's lists do not name. They are only counted and named; the user's
// files are never deleted.
struct LeftOverFiles {
    int bitmaps = 0;                 // <pattern>.NNNN.bmp
    int pngs = 0;                    // <pattern>.NNNN.png
    std::vector<std::string> lists;  // list files of outputs this run did not write
};

// The numbered pictures of an output this run wrote count when their number
// is above the last written; those of an output it did not write count all,
// as does its list file (.sst, .spumux.xml, .srt, .vtt).
LeftOverFiles FindLeftOverFiles(const std::string& folder, const std::string& pattern,
                                int32_t formats, int written);

// One line for each kind found, such as "2 bitmaps named trip.NNNN.bmp from
// an earlier run are left in the folder" or "trip.srt from an earlier run is
// left in the folder"; none when nothing is left over.
std::vector<std::string> LeftOverNotes(const LeftOverFiles& files, const std::string& pattern);

// The count of numbered pictures of pattern with the extension (".bmp" or
// ".png") whose number is above `above`, named exactly as the job names them
// (trip.0012.bmp, trip.10000.bmp; not trip.012.bmp or trip.0012.BMP). 0 for
// another extension or a folder that cannot be read.
int CountNumberedPictures(const std::string& folder, const std::string& pattern,
                          std::string_view extension, int above);
