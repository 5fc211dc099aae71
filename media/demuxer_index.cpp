// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/demuxer_index.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "media/av_owners.h"
#include "reader/binary_file.h"

namespace {

using Outcome = DemuxedFrames::Outcome;

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

// The bytes libavformat's probe looks at; as many as its first probe pass.
constexpr uint32_t kProbeBytes = 2048;

// The demuxer that the file's first bytes name, with no regard to its name:
// the probe would otherwise trust an extension, and FFmpeg's raw DV
// demuxer, handed a ".dv" file of zeros, searches the whole file for a
// header.
const AVInputFormat* ProbedFormat(const std::string& path)
{
    BinaryFile file;
    if (!file.OpenExisting(path)) {
        return nullptr;
    }
    std::array<uint8_t, kProbeBytes + AVPROBE_PADDING_SIZE> bytes{};
    const auto size = static_cast<uint32_t>(std::min<uint64_t>(file.Size(), kProbeBytes));
    if (!file.ReadAt(0, bytes.data(), size)) {
        return nullptr;
    }
    AVProbeData probe{};
    probe.filename = "";
    probe.buf = bytes.data();
    probe.buf_size = static_cast<int>(size);
    int score = 0;
    return av_probe_input_format2(&probe, 1, &score);
}

bool IsQuickTimeFamily(const AVInputFormat* format)
{
    return format != nullptr && std::strstr(format->name, "mov") != nullptr;
}

Input OpenInput(const std::string& path, const AVInputFormat* format)
{
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, FileProtocolUrl(path).c_str(), format, nullptr) < 0) {
        return nullptr;
    }
    return Input(context);
}

const AVStream* FirstVideo(const AVFormatContext& input, bool dvOnly)
{
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        const AVCodecParameters* codec = input.streams[i]->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO &&
            (!dvOnly || codec->codec_id == AV_CODEC_ID_DVVIDEO)) {
            return input.streams[i];
        }
    }
    return nullptr;
}

DemuxedFrames NoDvVideo(const AVFormatContext& input)
{
    DemuxedFrames found;
    found.outcome = Outcome::NoDvVideo;
    const AVStream* video = FirstVideo(input, false);
    found.holds = video ? std::string("its video is ") + avcodec_get_name(video->codecpar->codec_id)
                        : std::string("it holds no video");
    return found;
}

// Samples the demuxer marks to be discarded (before an edit list's start)
// are no frames of the clip.
DemuxedFrames IndexedFrames(AVStream& stream)
{
    DemuxedFrames found;
    found.outcome = Outcome::Frames;
    const int count = avformat_index_get_entries_count(&stream);
    found.frames.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(&stream, i);
        if (!entry || (entry->flags & AVINDEX_DISCARD_FRAME) != 0) {
            continue;
        }
        if (entry->pos < 0 || entry->size < 0) {
            found.outcome = Outcome::Damaged;
            found.frames.clear();
            return found;
        }
        found.frames.push_back(
            FrameExtent{static_cast<uint64_t>(entry->pos), static_cast<uint32_t>(entry->size)});
    }
    return found;
}

}  // namespace

DemuxedFrames ReadDemuxerIndex(std::string_view path, bool quickTime)
{
    const std::string file(path);
    const AVInputFormat* format = quickTime ? av_find_input_format("mov") : ProbedFormat(file);
    if (format == nullptr) {
        return DemuxedFrames{};
    }
    Input input = OpenInput(file, format);
    if (!input) {
        DemuxedFrames failed;
        failed.outcome = IsQuickTimeFamily(format) ? Outcome::Damaged : Outcome::NotAClip;
        return failed;
    }
    AVStream* dv = const_cast<AVStream*>(FirstVideo(*input, true));
    if (!IsQuickTimeFamily(format)) {
        // DV in a container not read here is refused as no clip; anything
        // else is named by what it holds.
        return dv ? DemuxedFrames{} : NoDvVideo(*input);
    }
    return dv ? IndexedFrames(*dv) : NoDvVideo(*input);
}

void SetDemuxerLogging(bool verbose)
{
    constexpr std::pair<const char*, int> kLevels[] = {
        {"quiet", AV_LOG_QUIET},     {"error", AV_LOG_ERROR},   {"warning", AV_LOG_WARNING},
        {"info", AV_LOG_INFO},       {"verbose", AV_LOG_VERBOSE}, {"debug", AV_LOG_DEBUG},
        {"trace", AV_LOG_TRACE},
    };
    const char* asked = std::getenv("ORLECTO_FFMPEG_LOG");
    int level = verbose ? AV_LOG_INFO : AV_LOG_QUIET;
    if (asked != nullptr && *asked != '\0') {
        level = AV_LOG_INFO;
        for (const auto& [name, value] : kLevels) {
            if (std::strcmp(asked, name) == 0) {
                level = value;
            }
        }
    }
    av_log_set_level(level);
}
