// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "media/av_owners.h"

struct AVFilterContext;
struct AVFilterGraph;

// Pictures of one size and pixel format passed through a chain of
// libavfilter's filters ("bwdif=mode=send_frame", "scale=768:576"), from one
// buffer source to one buffer sink. A filter may hold pictures back (bwdif
// waits for the next one), so a pushed picture need not come out at once;
// pushing the end lets the held ones out.
class FilterChain {
public:
    // What comes in: the pictures' size, format, shape and time base.
    struct Input {
        int width = 0;
        int height = 0;
        AVPixelFormat format = AV_PIX_FMT_NONE;
        AVRational pixelShape{1, 1};
        AVRational timeBase{1, 25};
    };

    FilterChain() = default;
    ~FilterChain();
    FilterChain(const FilterChain&) = delete;
    FilterChain& operator=(const FilterChain&) = delete;

    // filters: the chain in libavfilter's text; threads: its slice threads
    // (0: the library's choice).
    bool Open(const Input& input, const std::string& filters, int threads, std::string& error);

    // Hands one picture in (its data referenced, not taken); null: the end.
    bool Push(AVFrame* picture);
    enum class Pull { Picture, Later, End, Failed };
    // The next picture that has come out, into out (unreferenced first).
    Pull Take(AVFrame& out);
    // The time base of what comes out, which a filter may change (bwdif
    // halves it, to have room for a picture per field).
    AVRational OutputTimeBase() const;

private:
    struct GraphFreer {
        void operator()(AVFilterGraph* graph) const;
    };
    bool link(const std::string& filters, std::string& error);

    std::unique_ptr<AVFilterGraph, GraphFreer> m_graph;
    AVFilterContext* m_source = nullptr;  // owned by the graph
    AVFilterContext* m_sink = nullptr;    // likewise
};
