// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "media/av_owners.h"
#include "media/packet_sink.h"

// A file one of libavformat's muxers writes, opened through the file
// protocol so that any name (one with a colon too) is taken as a path. What
// every muxed output does alike lives here; the kind of file (its muxer, its
// options, what its streams carry) is the subclass's.
class MuxedFile {
public:
    MuxedFile(const MuxedFile&) = delete;
    MuxedFile& operator=(const MuxedFile&) = delete;

    // The file's context, for its chapters and metadata before the header.
    AVFormatContext& Context() { return *m_output; }
    // Writes a packet of stream index, its times in the encoder's time base.
    bool Write(AVPacket& packet, int index, AVRational encoderTimeBase);
    // Where an encoder hands the packets of stream index.
    PacketSink SinkFor(int index, AVRational encoderTimeBase);
    // Writes the end of the file and closes it; false before the header.
    bool Finish(std::string& error);
    // Why the last Write failed (a full disk says so); empty before.
    const std::string& WriteError() const { return m_writeError; }

protected:
    MuxedFile();
    ~MuxedFile();

    // Creates the context of muxer format for path and opens the file;
    // noMuxer is the error when this FFmpeg lacks the muxer.
    bool open(const char* format, const std::string& path, const char* noMuxer, std::string& error);
    // A stream carrying what encoder makes, in its time base; null when the
    // file takes no more.
    AVStream* newStream(const AVCodecContext& encoder);
    // Writes the header with the muxer's options (may be null).
    bool writeHeader(AVDictionary** options, std::string& error);

private:
    struct OutputFreer {
        void operator()(AVFormatContext* context) const;
    };
    std::unique_ptr<AVFormatContext, OutputFreer> m_output;
    bool m_begun = false;
    std::string m_writeError;
};
