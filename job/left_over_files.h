// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The files of a pattern that an earlier run left in the target folder and
// this run's lists do not name, found by the outputs' rows
// (settings/choices.h). They are only counted and named; the user's files
// are never deleted.
struct LeftOverFiles {
    struct Pictures {
        int32_t bit;  // the output's
        int count;
    };
    std::vector<Pictures> pictures;  // numbered pictures, of outputs that have them
    std::vector<std::string> lists;  // list files of outputs this run did not write

    // The count of the output's pictures; 0 when none were found.
    int PicturesOf(int32_t bit) const;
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

// The count of pictures in folder named by the pattern and a picture suffix
// (".#.bmp") with a number above `above`, named exactly as the job names
// them (trip.0012.bmp, trip.10000.bmp; not trip.012.bmp or trip.0012.BMP).
// 0 for a folder that cannot be read.
int CountNumberedPictures(const std::string& folder, const std::string& pattern,
                          std::string_view pictureSuffix, int above);
