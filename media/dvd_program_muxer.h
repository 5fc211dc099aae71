// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "media/muxed_file.h"

// The DVD-Video program stream of one title, written by libavformat's dvd
// muxer with the pack size and mux rate that the authoring tool expects:
// 2048-byte packs (one disc sector each) at 10.08 Mbit/s.
class DvdProgramMuxer final : public MuxedFile {
public:
    bool Open(const std::string& path, std::string& error);
    // A stream carrying what encoder makes; its index, or -1.
    int AddStream(const AVCodecContext& encoder);
    bool Begin(std::string& error);
};
