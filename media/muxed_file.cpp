// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/muxed_file.h"

// Builds one output file with libavformat: open makes the context and opens the file, newStream
// adds streams, writeHeader starts the file, Write or a SinkFor sink feeds packets, and Finish
// writes the trailer and closes. That order matters. The context owns the open file, so an
// abandoned output is closed here; avio_closep nulls pb, so nothing is closed twice after Finish.
void MuxedFile::OutputFreer::operator()(AVFormatContext* context) const
{
    if (context->pb != nullptr) {
        avio_closep(&context->pb);
    }
    avformat_free_context(context);
}

MuxedFile::MuxedFile() = default;

MuxedFile::~MuxedFile() = default;

bool MuxedFile::open(const char* format, const std::string& path, const char* noMuxer,
                     std::string& error)
{
    AVFormatContext* output = nullptr;
    const std::string url = FileProtocolUrl(path);
    if (avformat_alloc_output_context2(&output, nullptr, format, url.c_str()) < 0) {
        error = noMuxer;
        return false;
    }
    m_output.reset(output);
    if (const int code = avio_open(&output->pb, url.c_str(), AVIO_FLAG_WRITE); code < 0) {
        error = AvErrorText(code);
        return false;
    }
    return true;
}

AVStream* MuxedFile::newStream(const AVCodecContext& encoder)
{
    AVStream* stream = avformat_new_stream(m_output.get(), nullptr);
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, &encoder) < 0) {
        return nullptr;
    }
    stream->time_base = encoder.time_base;
    return stream;
}

bool MuxedFile::writeHeader(AVDictionary** options, std::string& error)
{
    if (const int code = avformat_write_header(m_output.get(), options); code < 0) {
        error = AvErrorText(code);
        return false;
    }
    m_begun = true;
    return true;
}

bool MuxedFile::Write(AVPacket& packet, int index, AVRational encoderTimeBase)
{
    packet.stream_index = index;
    // Read from the stream for each packet, because writing the header may replace the time base
    // that newStream asked for.
    av_packet_rescale_ts(&packet, encoderTimeBase, m_output->streams[index]->time_base);
    const int code = av_interleaved_write_frame(m_output.get(), &packet);
    if (code < 0) {
        m_writeError = AvErrorText(code);
    }
    return code >= 0;
}

PacketSink MuxedFile::SinkFor(int index, AVRational encoderTimeBase)
{
    // The sink keeps this pointer, so it must not outlive the MuxedFile.
    return [this, index, encoderTimeBase](AVPacket& packet) {
        return Write(packet, index, encoderTimeBase);
    };
}

bool MuxedFile::Finish(std::string& error)
{
    if (!m_begun) {
        return false;
    }
    // Cleared first, so a second Finish returns false, leaving error untouched, and writes no
    // second trailer.
    m_begun = false;
    int code = av_write_trailer(m_output.get());
    if (code >= 0) {
        // Closing flushes buffered bytes, so a late write failure is still reported here.
        code = avio_closep(&m_output->pb);
    }
    if (code < 0) {
        error = AvErrorText(code);
        return false;
    }
    return true;
}
