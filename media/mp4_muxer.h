// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "media/av_owners.h"

// An MP4 file written by libavformat's mp4 muxer, its index (the moov atom)
// moved to the front when the file is finished ("faststart"), so a browser
// or a phone plays it while it is still arriving.
class Mp4Muxer {
public:
    Mp4Muxer() = default;
    ~Mp4Muxer();
    Mp4Muxer(const Mp4Muxer&) = delete;
    Mp4Muxer& operator=(const Mp4Muxer&) = delete;

    bool Open(const std::string& path, std::string& error);
    // A stream carrying what encoder makes; its index, or -1.
    int AddStream(const AVCodecContext& encoder);
    // The file's context, for its chapters and metadata before Begin.
    AVFormatContext& Context() { return *m_output; }
    bool Begin(std::string& error);
    // Writes a packet of stream index, its times in the encoder's time base.
    bool Write(AVPacket& packet, int index, AVRational encoderTimeBase);
    // Writes the index at the front and closes the file.
    bool Finish(std::string& error);
    // Why the last Write failed (a full disk says so); empty before.
    const std::string& WriteError() const { return m_writeError; }

private:
    struct OutputFreer {
        void operator()(AVFormatContext* context) const;
    };
    std::unique_ptr<AVFormatContext, OutputFreer> m_output;
    bool m_begun = false;
    std::string m_writeError;
};
