// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "media/muxed_file.h"

// An MP4 file written by libavformat's mp4 muxer, its index (the moov atom)
// moved to the front when the file is finished ("faststart"), so a browser
// or a phone plays it while it is still arriving.
class Mp4Muxer final : public MuxedFile {
public:
    // The index is moved to the front by opening the file again by its
    // name, which is why every file here goes through the file protocol.
    bool Open(const std::string& path, std::string& error);
    // A stream carrying what encoder makes; its index, or -1.
    int AddStream(const AVCodecContext& encoder);
    bool Begin(std::string& error);
};
