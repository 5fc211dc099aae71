// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/subtitle_outputs.h"

#include <array>

#include "job/chapter_list_output.h"
#include "job/cue_list_output.h"
#include "job/media_side.h"
#include "job/spumux_output.h"
#include "job/sst_output.h"
#include "job/target_names.h"
#include "settings/choices.h"

namespace {

// formats are all the outputs chosen: the DVD folder's writer makes the
// image too when it is chosen, and the image's own row then makes nothing.
using MakeOutput = std::unique_ptr<SubtitleOutput> (*)(const SettingsValues& settings,
                                                       OutputClip clip,
                                                       SubpictureOutput* subpictures,
                                                       int32_t formats);

// The outputs that need FFmpeg are made by the program's media side
// (job/media_side.h, their rows in job/video_outputs.cpp), never here.
template <int32_t Bit>
std::unique_ptr<SubtitleOutput> MadeByMediaSide(const SettingsValues& settings, OutputClip clip,
                                                SubpictureOutput* subpictures, int32_t formats)
{
    // Bit is a template argument because a MakeOutput gets no bit of its own: each instance is a
    // plain function that fits the table and still knows its format.
    return MediaVideoOutput(Bit, settings, clip, subpictures, formats);
}

// The writer of each output row that is written (settings/choices.h).
struct OutputWriter {
    int32_t bit;
    // A plain function pointer, which lambdas without captures convert to; this lets the whole
    // table be a compile-time constant.
    MakeOutput make;
};

// Rows are found by their bit, so their order here does not matter; the order of the outputs comes
// from kOutputFormats. A new written format needs a row here and the array size raised.
constexpr std::array<OutputWriter, 9> kWriters{{
    {kFormatSst,
     [](const SettingsValues& s, OutputClip clip,
        SubpictureOutput* subpictures, int32_t) -> std::unique_ptr<SubtitleOutput> {
         return std::make_unique<SstOutput>(s, clip, subpictures);
     }},
    {kFormatSpumux,
     [](const SettingsValues& s, OutputClip clip, SubpictureOutput*, int32_t)
         -> std::unique_ptr<SubtitleOutput> { return std::make_unique<SpumuxOutput>(s, clip); }},
    {kFormatSrt,
     [](const SettingsValues& s, OutputClip clip,
        SubpictureOutput*, int32_t) -> std::unique_ptr<SubtitleOutput> {
         // SubRip and WebVTT share one class, and the Kind passed here is all that differs between
         // their two rows.
         return std::make_unique<CueListOutput>(CueListOutput::Kind::Srt, s, clip);
     }},
    {kFormatVtt,
     [](const SettingsValues& s, OutputClip clip,
        SubpictureOutput*, int32_t) -> std::unique_ptr<SubtitleOutput> {
         return std::make_unique<CueListOutput>(CueListOutput::Kind::Vtt, s, clip);
     }},
    {kFormatChapters,
     [](const SettingsValues& s, OutputClip clip, SubpictureOutput*,
        int32_t) -> std::unique_ptr<SubtitleOutput> {
         return std::make_unique<ChapterListOutput>(s, clip);
     }},
    {kFormatDvd, &MadeByMediaSide<kFormatDvd>},
    {kFormatIso,
     [](const SettingsValues&, OutputClip, SubpictureOutput*,
        int32_t) -> std::unique_ptr<SubtitleOutput> { return nullptr; }},
    {kFormatMkv, &MadeByMediaSide<kFormatMkv>},
    {kFormatMp4, &MadeByMediaSide<kFormatMp4>},
}};

constexpr bool EveryWrittenOutputHasAWriter()
{
    for (const OutputFormat& format : kOutputFormats) {
        bool found = false;
        for (const OutputWriter& writer : kWriters) {
            found = found || writer.bit == format.bit;
        }
        // Unequal in both directions: a written format without a row fails, and so does a row for
        // a format that is not marked as written.
        if (found != format.written) {
            return false;
        }
    }
    return true;
}
// Checked while compiling, so a format added to kOutputFormats without its writer stops the build
// instead of calling a null pointer in MakeSubtitleOutputs.
static_assert(EveryWrittenOutputHasAWriter(), "one writer for each written output, none more");

MakeOutput WriterOf(int32_t bit)
{
    for (const OutputWriter& writer : kWriters) {
        if (writer.bit == bit) {
            return writer.make;
        }
    }
    // Reached only for a bit without a row. MakeSubtitleOutputs calls the result unchecked, which
    // holds because it asks for written formats alone.
    return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<SubtitleOutput>> MakeSubtitleOutputs(int32_t formats,
                                                                 const SettingsValues& settings,
                                                                 OutputClip clip,
                                                                 SubpictureOutput* subpictures)
{
    std::vector<std::unique_ptr<SubtitleOutput>> outputs;
    for (const OutputFormat& format : kOutputFormats) {
        // Bits that match no written format are passed over silently, so formats of 0 gives an
        // empty vector.
        if (format.written && (formats & format.bit) != 0) {
            // The writer gets the whole of formats, not just its own bit, so the DVD row can tell
            // whether the image is chosen too. A null output, as the kFormatIso row returns, is
            // left out, so callers never meet a null entry.
            if (auto output = WriterOf(format.bit)(settings, clip, subpictures, formats)) {
                outputs.push_back(std::move(output));
            }
        }
    }
    return outputs;
}

std::string OutputListPaths(int32_t formats, std::string_view targetdir, std::string_view pattern)
{
    std::string joined;
    for (const OutputFormat& format : kOutputFormats) {
        // The same filter as in MakeSubtitleOutputs, but no writer is asked, so the image's path
        // is listed although its row makes no output.
        if (format.written && (formats & format.bit) != 0) {
            // The separator goes before each path but the first: the script and the spumux list
            // for folder "/out" and pattern "clip" give "/out/clip.sst, /out/clip.spumux.xml".
            joined += (joined.empty() ? "" : ", ") + OutputListPath(format.bit, targetdir, pattern);
        }
    }
    return joined;
}
