#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

// One subpicture of a DVD subtitle stream as FFmpeg decodes it from a muxed
// MPEG program stream: when it shows, in seconds from the start of the
// video, and which pixels of the frame it does not leave clear.
struct DecodedSubpicture {
    double start = 0;
    double end = 0;
    std::set<std::pair<int, int>> pixels;  // (x, y)
};

// Every subpicture of the first subtitle stream of the file; fails the test
// (and answers what it has) when the file cannot be read.
std::vector<DecodedSubpicture> DecodeDvdSubtitles(const std::string& path);
