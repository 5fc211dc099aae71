// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/filter_chain.h"

#include <cstdio>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace {

// Pictures pass through a libavfilter graph built from a text of filters. Open makes the graph's
// source and sink, then link joins the text's open ends to them and configures the graph. After
// that Push feeds the source and Take reads the sink. The graph owns both end filters, so m_source
// and m_sink are usable only while m_graph lives.
struct InOutFreer {
    void operator()(AVFilterInOut* inOut) const { avfilter_inout_free(&inOut); }
};
using InOutPtr = std::unique_ptr<AVFilterInOut, InOutFreer>;

std::string sourceArguments(const FilterChain::Input& input)
{
    char text[160];
    // The fixed text takes 48 characters and seven 32-bit numbers at most 77, so the buffer cannot
    // cut the arguments short.
    std::snprintf(text, sizeof text,
                  "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", input.width,
                  input.height, static_cast<int>(input.format), input.timeBase.num,
                  input.timeBase.den, input.pixelShape.num, input.pixelShape.den);
    return text;
}

}  // namespace

void FilterChain::GraphFreer::operator()(AVFilterGraph* graph) const
{
    avfilter_graph_free(&graph);
}

FilterChain::~FilterChain() = default;

bool FilterChain::Open(const Input& input, const std::string& filters, int threads,
                       std::string& error)
{
    // Opening again frees the earlier graph along with its filters.
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph) {
        error = "no filter graph";
        return false;
    }
    // libavfilter wants the thread count before the first filter is added; 0 lets it choose.
    m_graph->nb_threads = threads;
    const std::string arguments = sourceArguments(input);
    int code = avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                                            arguments.c_str(), nullptr, m_graph.get());
    if (code >= 0) {
        code = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out",
                                            nullptr, nullptr, m_graph.get());
    }
    if (code < 0) {
        error = "the filters' ends cannot be made: " + AvErrorText(code);
        return false;
    }
    return link(filters, error);
}

// The text's open input is fed by the source, its open output feeds the sink.
bool FilterChain::link(const std::string& filters, std::string& error)
{
    InOutPtr outputs(avfilter_inout_alloc());
    InOutPtr inputs(avfilter_inout_alloc());
    if (!outputs || !inputs) {
        error = "no memory for the filters";
        return false;
    }
    // The names are av_strdup copies because avfilter_inout_free frees them. Seen from the text,
    // our source is an output that feeds its input "in", and our sink an input that takes its
    // output "out".
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    // The parser replaces both pointers with whatever ends remain open, so ownership leaves the
    // smart pointers, and both lists are freed by hand whether parsing worked or not.
    AVFilterInOut* openInputs = inputs.release();
    AVFilterInOut* openOutputs = outputs.release();
    int code = avfilter_graph_parse_ptr(m_graph.get(), filters.c_str(), &openInputs,
                                        &openOutputs, nullptr);
    avfilter_inout_free(&openInputs);
    avfilter_inout_free(&openOutputs);
    if (code >= 0) {
        // Configuring checks the links and settles the formats, so it has to succeed before a
        // picture is pushed.
        code = avfilter_graph_config(m_graph.get(), nullptr);
    }
    if (code < 0) {
        error = "the filters \"" + filters + "\" cannot be set up: " + AvErrorText(code);
        return false;
    }
    return true;
}

bool FilterChain::Push(AVFrame* picture)
{
    // With KEEP_REF the caller's picture keeps its own reference; without it the source would take
    // the reference and reset the frame. A null picture marks the end of the input.
    return av_buffersrc_add_frame_flags(m_source, picture, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
}

AVRational FilterChain::OutputTimeBase() const
{
    // Filters may change the time base, so times of pictures from Take are in this one, not the
    // input's.
    return av_buffersink_get_time_base(m_sink);
}

FilterChain::Pull FilterChain::Take(AVFrame& out)
{
    // The sink overwrites out without releasing it, so a picture still held there would leak.
    av_frame_unref(&out);
    const int code = av_buffersink_get_frame(m_sink, &out);
    if (code >= 0) {
        return Pull::Picture;
    }
    // EAGAIN means that the filters need more input before the next picture, which is no failure.
    if (code == AVERROR(EAGAIN)) {
        return Pull::Later;
    }
    return code == AVERROR_EOF ? Pull::End : Pull::Failed;
}
