// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/matroska_copy.h"

#include <cstdio>

#include "media/av_owners.h"
#include "media/dvd_subtitle_encoder.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace {

// Matroska counts its block times in milliseconds.
constexpr AVRational kMilliseconds{1, 1000};
// How often progress is told: once a second of PAL video.
constexpr int64_t kProgressEvery = 25;

// Closes the file before freeing the context that holds its handle, because avformat_free_context
// leaves pb alone. Once finish has closed the file, avio_closep has set pb to null and only the
// context is left to free.
struct OutputFreer {
    void operator()(AVFormatContext* context) const
    {
        if (context->pb != nullptr) {
            avio_closep(&context->pb);
        }
        avformat_free_context(context);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputFreer>;

// One copy, run once: Run goes through openInput, openOutput, copyPackets and finish, each needing
// what the step before set up. The video packets are the clock: m_result.frames counts them, and
// the cues due by a frame are written just before its packet.
class MatroskaCopier {
public:
    explicit MatroskaCopier(const MatroskaCopyRequest& request) : m_request(request) {}

    MatroskaCopyResult Run();

private:
    bool openInput();
    bool openOutput();
    bool addCopiedStreams();
    bool addCopiedStream(unsigned n);
    bool addSubtitleTracks();
    AVStream* addSubtitleStream();
    bool copyPackets();
    bool copyPacket(AVPacket& packet);
    bool writeCuesUpTo(int64_t frame);
    bool writeCue(const MatroskaCue& cue, size_t n);
    bool writeText(const MatroskaCue& cue);
    bool write(AVPacket& packet, AVStream& stream, AVRational timeBase);
    bool finish();
    // Without a running flag the copy cannot be stopped.
    bool stopped() const { return m_request.running != nullptr && !*m_request.running; }
    // The millisecond a frame starts on, rounded down. At 30000/1001, frame 1 is 1001000 / 30000 =
    // 33.4, so 33, and frame 3 is 100.1, so 100.
    int64_t frameMs(int64_t frame) const
    {
        return av_rescale_rnd(frame, int64_t(1000) * m_request.frameRate.den,
                              m_request.frameRate.num, AV_ROUND_DOWN);
    }
    int64_t totalFrames() const;
    // Keeps the first reason given, so a caller can add its general one without hiding the precise
    // one below it. It returns false so that a step can fail in one statement.
    bool fail(std::string error)
    {
        if (m_result.error.empty()) {
            m_result.error = std::move(error);
        }
        return false;
    }

    // Held by reference, so the request must outlive the copier.
    const MatroskaCopyRequest& m_request;
    MatroskaCopyResult m_result;
    AvInputPtr m_input;
    OutputPtr m_output;
    int m_video = -1;
    std::vector<AVStream*> m_outputOf;  // by input stream; null: not copied
    AVStream* m_subpictureStream = nullptr;
    AVStream* m_textStream = nullptr;
    DvdSubtitleEncoder m_encoder;
    DvdSubpicture m_picture;
    AvPacketPtr m_packet{av_packet_alloc()};
    // The first cue not yet written. It only moves forward, so the cues must be sorted by
    // startFrame: one out of order waits for those before it.
    size_t m_nextCue = 0;
    bool m_headerWritten = false;
    bool m_created = false;  // the output was opened, so a failure removes it
};

MatroskaCopyResult MatroskaCopier::Run()
{
    const bool done = m_packet && openInput() && openOutput() && copyPackets() && finish();
    // The flag is read again here: a copy that failed counts as Stopped if the flag is cleared by
    // now, while one that got through stays Done.
    m_result.end = done        ? MatroskaCopyResult::End::Done
                   : stopped() ? MatroskaCopyResult::End::Stopped
                               : MatroskaCopyResult::End::Failed;
    if (!done) {
        // The file is closed before it is removed, since Windows does not delete a file that is
        // open in the ordinary way. Without m_created, a failure before avio_open would delete an
        // older file of that name.
        m_output.reset();
        if (m_created) {
            std::remove(m_request.output.c_str());
        }
        // A packet that cannot be allocated fails without a reason of its own.
        if (m_result.error.empty() && m_result.end == MatroskaCopyResult::End::Failed) {
            m_result.error = "out of memory";
        }
    }
    return m_result;
}

bool MatroskaCopier::openInput()
{
    AVFormatContext* opened = nullptr;
    if (const int code =
            avformat_open_input(&opened, FileProtocolUrl(m_request.clip).c_str(), nullptr, nullptr);
        code < 0) {
        return fail("the clip cannot be opened: " + AvErrorText(code));
    }
    // Owned from here on, so the returns below close the clip; a failed avformat_open_input has
    // freed its context itself.
    m_input.reset(opened);
    if (avformat_find_stream_info(opened, nullptr) < 0) {
        return fail("the clip's streams cannot be read");
    }
    m_video = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_video < 0 || opened->streams[m_video]->codecpar->codec_id != AV_CODEC_ID_DVVIDEO) {
        return fail("the clip has no DV video");
    }
    // frameMs divides by this rate and totalFrames inverts it, so zero must not get past here.
    if (m_request.frameRate.num <= 0 || m_request.frameRate.den <= 0) {
        return fail("the clip has no frame rate");
    }
    return true;
}

bool MatroskaCopier::openOutput()
{
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, "matroska", m_request.output.c_str()) <
        0) {
        return fail("no Matroska muxer");
    }
    m_output.reset(output);
    // The dispositions are written as set: left to itself the muxer makes
    // the first subtitle track the default when none is.
    av_opt_set(output->priv_data, "default_mode", "passthrough", 0);
    if (!addCopiedStreams() || !addSubtitleTracks()) {
        return fail("the tracks cannot be set up");
    }
    if (m_request.firstRecording &&
        !SetContainerCreationTime(*output, *m_request.firstRecording, m_request.asRecorded)) {
        return fail("the recording time is no date");
    }
    // Opening for writing empties a file that is already there, so it waits until the tracks and
    // the creation time are set up.
    if (const int code = avio_open(&output->pb, FileProtocolUrl(m_request.output).c_str(), AVIO_FLAG_WRITE);
        code < 0) {
        return fail(AvErrorText(code));
    }
    m_created = true;
    if (const int code = avformat_write_header(output, nullptr); code < 0) {
        return fail("the file's head cannot be written: " + AvErrorText(code));
    }
    m_headerWritten = true;
    return true;
}

// The video first, then every sound stream, their parameters as the clip
// has them but for the container's own tag. DV is always bottom field first.
bool MatroskaCopier::addCopiedStreams()
{
    // Sized once: a stream the demuxer finds later lies past the end, and copyPacket passes over
    // its packets.
    m_outputOf.assign(m_input->nb_streams, nullptr);
    if (!addCopiedStream(static_cast<unsigned>(m_video))) {
        return false;
    }
    for (unsigned n = 0; n < m_input->nb_streams; ++n) {
        if (m_input->streams[n]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO &&
            !addCopiedStream(n)) {
            return false;
        }
    }
    return true;
}

bool MatroskaCopier::addCopiedStream(unsigned n)
{
    const AVStream& in = *m_input->streams[n];
    AVStream* out = avformat_new_stream(m_output.get(), nullptr);
    if (out == nullptr || avcodec_parameters_copy(out->codecpar, in.codecpar) < 0) {
        return false;
    }
    // Zero leaves the tag to the muxer, as one taken from another container may not suit Matroska.
    out->codecpar->codec_tag = 0;
    const bool video = int(n) == m_video;
    out->time_base = video ? kMilliseconds : in.time_base;
    if (video) {
        out->codecpar->field_order = AV_FIELD_BB;
        out->avg_frame_rate = out->r_frame_rate = m_request.frameRate;
        out->sample_aspect_ratio = in.codecpar->sample_aspect_ratio;
    }
    // The video and the first sound are what a player starts with.
    out->disposition = out->index <= 1 ? AV_DISPOSITION_DEFAULT : 0;
    m_outputOf[n] = out;
    return true;
}

// Makes a subtitle track with the facts both share, leaving the codec to the caller. The stream
// belongs to m_output; null means failure.
AVStream* MatroskaCopier::addSubtitleStream()
{
    AVStream* stream = avformat_new_stream(m_output.get(), nullptr);
    if (stream == nullptr) {
        return nullptr;
    }
    stream->time_base = kMilliseconds;
    stream->disposition = m_request.tracks.shown ? AV_DISPOSITION_DEFAULT : 0;
    if (av_dict_set(&stream->metadata, "title", m_request.tracks.title.c_str(), 0) < 0 ||
        av_dict_set(&stream->metadata, "language", m_request.tracks.language.c_str(), 0) < 0) {
        return nullptr;
    }
    return stream;
}

// The subpicture track carries the palette and the frame size in its codec
// private data, as the encoder writes them.
bool MatroskaCopier::addSubtitleTracks()
{
    const AVCodecParameters& video = *m_input->streams[m_video]->codecpar;
    if (m_request.subpictures != nullptr) {
        std::string error;
        if (!m_encoder.Open(video.width, video.height, m_request.frameRate, m_request.palette,
                            error)) {
            return fail(error);
        }
        m_subpictureStream = addSubtitleStream();
        if (m_subpictureStream == nullptr ||
            avcodec_parameters_from_context(m_subpictureStream->codecpar, &m_encoder.Context()) <
                0) {
            return false;
        }
    }
    // The text track is made even if no cue has text.
    m_textStream = addSubtitleStream();
    if (m_textStream == nullptr) {
        return false;
    }
    m_textStream->codecpar->codec_type = AVMEDIA_TYPE_SUBTITLE;
    m_textStream->codecpar->codec_id = AV_CODEC_ID_SUBRIP;
    return true;
}

// Used for progress only, so an estimate will do. Without a frame count the duration serves: 10
// seconds are 10000000 microseconds, at 25/1 250 frames. 0 means unknown.
int64_t MatroskaCopier::totalFrames() const
{
    const AVStream& video = *m_input->streams[m_video];
    if (video.nb_frames > 0) {
        return video.nb_frames;
    }
    if (m_input->duration > 0) {
        return av_rescale_q(m_input->duration, AV_TIME_BASE_Q, av_inv_q(m_request.frameRate));
    }
    return 0;
}

bool MatroskaCopier::copyPackets()
{
    const int64_t total = totalFrames();
    int64_t told = 0;  // the frames last told; the start is told by the caller
    for (;;) {
        // Asked before each packet, so a stop takes effect within one packet.
        if (stopped()) {
            return false;
        }
        const int read = av_read_frame(m_input.get(), m_packet.get());
        if (read == AVERROR_EOF) {
            break;
        }
        if (read < 0) {
            return fail("the clip cannot be read: " + AvErrorText(read));
        }
        const bool copied = copyPacket(*m_packet);
        // Needed for packets that were passed over or failed early; a written one is already
        // blank, as the muxer took its data.
        av_packet_unref(m_packet.get());
        if (!copied) {
            return false;
        }
        // Sound packets leave the frame count as it is, so without told, frame 25 would be
        // reported again for each sound packet that follows it.
        if (m_request.progress && m_result.frames != told &&
            m_result.frames % kProgressEvery == 0) {
            told = m_result.frames;
            m_request.progress(m_result.frames, total);
        }
    }
    // The counted frames stand for both numbers, so progress ends full even if the container gave
    // no total or another one.
    if (m_request.progress) {
        m_request.progress(m_result.frames, m_result.frames);
    }
    // Cues that start after the last frame are still written.
    return writeCuesUpTo(INT64_MAX);
}

// A video packet is frame number m_result.frames: timed by its number, so it
// starts on the millisecond its captions start. Sound keeps its own times,
// counted from the clip's start.
bool MatroskaCopier::copyPacket(AVPacket& packet)
{
    const auto index = static_cast<size_t>(packet.stream_index);
    AVStream* out = index < m_outputOf.size() ? m_outputOf[index] : nullptr;
    if (out == nullptr) {
        return true;
    }
    const AVStream& in = *m_input->streams[index];
    if (packet.stream_index == m_video) {
        const int64_t frame = m_result.frames++;
        if (!writeCuesUpTo(frame)) {
            return false;
        }
        packet.pts = packet.dts = frameMs(frame);
        // The difference of two rounded starts, not a rounded length, so no gap builds up: at
        // 30000/1001 the first three frames last 33, 33 and 34 ms and the fourth starts at 100.
        packet.duration = frameMs(frame + 1) - packet.pts;
        // Each DV picture is coded on its own, so a player can seek to any of them.
        packet.flags |= AV_PKT_FLAG_KEY;
        return write(packet, *out, kMilliseconds);
    }
    if (packet.pts == AV_NOPTS_VALUE) {
        return true;  // sound that cannot be placed is passed over
    }
    // The clip's start is in microseconds and the packet in its stream's units: a start of 500000
    // is 24000 at 1/48000.
    const int64_t start = m_input->start_time != AV_NOPTS_VALUE
                              ? av_rescale_q(m_input->start_time, AV_TIME_BASE_Q, in.time_base)
                              : 0;
    packet.pts -= start;
    // Sound is not reordered, so its presentation time can stand in for a missing decoding time.
    packet.dts = packet.dts != AV_NOPTS_VALUE ? packet.dts - start : packet.pts;
    return write(packet, *out, in.time_base);
}

// Writes packet, its times counted in timeBase, to stream.
bool MatroskaCopier::write(AVPacket& packet, AVStream& stream, AVRational timeBase)
{
    // The muxer may replace a stream's time base when it writes the header, so the target is read
    // from the stream and not assumed to be the one set earlier.
    av_packet_rescale_ts(&packet, timeBase, stream.time_base);
    packet.stream_index = stream.index;
    // The position was that in the clip; -1 says unknown.
    packet.pos = -1;
    // The muxer holds packets back until it can order them across the streams, and takes over the
    // packet's data, so the caller must not use it afterwards.
    if (const int code = av_interleaved_write_frame(m_output.get(), &packet); code < 0) {
        return fail("the file cannot be written: " + AvErrorText(code));
    }
    return true;
}

// The cues that start on or before frame, in order, just before it.
bool MatroskaCopier::writeCuesUpTo(int64_t frame)
{
    // With cues starting at frames 0, 50 and 50, frame 0 writes the first, frames 1 to 49 none and
    // frame 50 the other two.
    while (m_nextCue < m_request.cues.size() && m_request.cues[m_nextCue].startFrame <= frame) {
        const size_t n = m_nextCue++;
        if (!writeCue(m_request.cues[n], n)) {
            return false;
        }
    }
    return true;
}

// n is the cue's place in the request, which also picks its subpicture. Cues beyond the source's
// count get only their text.
bool MatroskaCopier::writeCue(const MatroskaCue& cue, size_t n)
{
    if (m_subpictureStream != nullptr && n < m_request.subpictures->Count()) {
        if (!m_request.subpictures->Draw(n, m_picture)) {
            return fail("a subpicture cannot be drawn");
        }
        // An empty picture makes no subpicture packet, but the cue's text is still written.
        if (m_picture.width > 0 && m_picture.height > 0) {
            const bool encoded = m_encoder.Encode(m_picture, [this, &cue](AVPacket& packet) {
                // The cue's own times replace whatever the encoder put into the packet.
                packet.pts = packet.dts = cue.startMs;
                packet.duration = cue.endMs - cue.startMs;
                return write(packet, *m_subpictureStream, kMilliseconds);
            });
            if (!encoded) {
                // If write failed inside the encoder's callback, its reason is already kept and
                // this one is dropped.
                return fail("a subpicture cannot be encoded");
            }
        }
    }
    return writeText(cue);
}

bool MatroskaCopier::writeText(const MatroskaCue& cue)
{
    if (cue.text.empty()) {
        return true;
    }
    // A packet of its own, because m_packet still holds the video packet that this cue goes
    // before.
    AvPacketPtr packet(av_packet_alloc());
    if (!packet || av_new_packet(packet.get(), static_cast<int>(cue.text.size())) < 0) {
        return false;
    }
    std::copy(cue.text.begin(), cue.text.end(), packet->data);
    packet->pts = packet->dts = cue.startMs;
    packet->duration = cue.endMs - cue.startMs;
    packet->flags |= AV_PKT_FLAG_KEY;
    return write(*packet, *m_textStream, kMilliseconds);
}

// The chapters are added once the frames are counted, so the last ends with
// the last frame; the muxer writes chapters it meets at the end there.
bool MatroskaCopier::finish()
{
    if (!m_headerWritten) {
        return false;
    }
    m_headerWritten = false;
    if (!AddContainerChapters(*m_output, m_request.chapters, m_request.frameRate,
                              m_result.frames)) {
        return fail("the chapters cannot be set up");
    }
    int code = av_write_trailer(m_output.get());
    if (code >= 0) {
        // Closing writes out what is still buffered, so a full disk may show only here, and its
        // result counts as much as the trailer's. It also nulls pb, which keeps OutputFreer from
        // closing twice.
        code = avio_closep(&m_output->pb);
    }
    if (code < 0) {
        return fail("the file cannot be completed: " + AvErrorText(code));
    }
    return true;
}

}  // namespace

MatroskaCopyResult CopyClipToMatroska(const MatroskaCopyRequest& request)
{
    return MatroskaCopier(request).Run();
}
