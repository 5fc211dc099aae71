// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// One subpicture of a DVD subtitle stream as FFmpeg decodes it from a muxed
// MPEG program stream: when it shows, in seconds from the start of the
// video, and the pixels of the frame it does not leave clear with their alpha
// (FFmpeg gives 17 per contrast level of the stream).
struct DecodedSubpicture {
    double start = 0;
    double end = 0;
    std::map<std::pair<int, int>, int> alpha;  // (x, y) -> alpha, 1 to 255
};

// Every subpicture of the first subtitle stream of the file; fails the test
// (and answers what it has) when the file cannot be read.
std::vector<DecodedSubpicture> DecodeDvdSubtitles(const std::string& path);
