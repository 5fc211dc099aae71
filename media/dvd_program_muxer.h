// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "media/av_owners.h"

// The DVD-Video program stream of one title, written by libavformat's dvd
// muxer with the pack size and mux rate that the authoring tool expects:
// 2048-byte packs (one disc sector each) at 10.08 Mbit/s.
class DvdProgramMuxer {
public:
    DvdProgramMuxer() = default;
    ~DvdProgramMuxer();
    DvdProgramMuxer(const DvdProgramMuxer&) = delete;
    DvdProgramMuxer& operator=(const DvdProgramMuxer&) = delete;

    bool Open(const std::string& path, std::string& error);
    // A stream carrying what encoder makes; its index, or -1.
    int AddStream(const AVCodecContext& encoder);
    bool Begin(std::string& error);
    // Writes a packet of stream index, its times in the encoder's time base.
    bool Write(AVPacket& packet, int index, AVRational encoderTimeBase);
    // Writes the end of the stream and closes the file.
    bool Finish(std::string& error);

private:
    struct OutputFreer {
        void operator()(AVFormatContext* context) const;
    };
    std::unique_ptr<AVFormatContext, OutputFreer> m_output;
    bool m_begun = false;
};
