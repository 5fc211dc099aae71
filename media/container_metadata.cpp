// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/container_metadata.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// A chapter owned until the context takes it; freed as the context frees
// its own.
struct ChapterFreer {
    void operator()(AVChapter* chapter) const
    {
        // The title lives in a dictionary allocated apart from the chapter, so freeing the chapter
        // alone would leak it.
        av_dict_free(&chapter->metadata);
        av_free(chapter);
    }
};
using ChapterPtr = std::unique_ptr<AVChapter, ChapterFreer>;

// Takes the chapter over: it is freed on return when the array cannot grow, and otherwise belongs
// to output.
bool appendChapter(AVFormatContext& output, ChapterPtr chapter)
{
    // The context's array is grown as the library grows it, so
    // avformat_free_context frees it and every chapter in it; on failure the
    // old array stays as it was.
    auto* grown = static_cast<AVChapter**>(
        av_realloc_array(output.chapters, output.nb_chapters + 1, sizeof(AVChapter*)));
    if (grown == nullptr) {
        return false;
    }
    output.chapters = grown;
    output.chapters[output.nb_chapters++] = chapter.release();
    return true;
}

std::optional<std::tm> utcFieldsOf(const SYSTEMTIME& first, bool asRecorded)
{
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so May 2024 is 124 and 4.
    fields.tm_year = first.wYear - 1900;
    fields.tm_mon = first.wMonth - 1;
    fields.tm_mday = first.wDay;
    fields.tm_hour = first.wHour;
    fields.tm_min = first.wMinute;
    fields.tm_sec = first.wSecond;
    fields.tm_isdst = -1;  // the time library decides daylight saving for the date
    fields.tm_wday = -1;
    // timegm reads the fields as UTC, mktime as the machine's local time. Both fill in tm_wday on
    // success, which the check below relies on: 1969-12-31 23:59:59 UTC gives -1 too, but with
    // tm_wday 3.
    const time_t instant = asRecorded ? timegm(&fields) : std::mktime(&fields);
    // -1 is also one second before 1970: a tm_wday left unfilled tells them apart.
    if (instant == time_t(-1) && fields.tm_wday == -1) {
        return std::nullopt;
    }
    std::tm utc{};
    if (gmtime_r(&instant, &utc) == nullptr) {
        return std::nullopt;
    }
    return utc;
}

}  // namespace

bool AddContainerChapters(AVFormatContext& output, const std::vector<ContainerChapter>& chapters,
                          AVRational frameRate, int64_t endFrame)
{
    if (frameRate.num <= 0 || frameRate.den <= 0) {
        // Chapters cannot be timed without a valid rate; this is no failure, as false stands for
        // lack of memory.
        return true;
    }
    // Starting at -1 lets frame 0 through and leaves out negative starts.
    int64_t lastStart = -1;
    for (size_t n = 0; n < chapters.size(); ++n) {
        const int64_t start = chapters[n].startFrame;
        if (start <= lastStart || start >= endFrame) {
            continue;
        }
        lastStart = start;
        // Searches past entries with the same or an earlier start, which the loop skips. Starts 0,
        // 100, 100, 300 with endFrame 250 give two chapters, 0 to 100 and 100 to 250.
        const auto next =
            std::find_if(chapters.begin() + static_cast<ptrdiff_t>(n) + 1, chapters.end(),
                         [start](const ContainerChapter& c) { return c.startFrame > start; });
        const int64_t end =
            next != chapters.end() ? std::min(next->startFrame, endFrame) : endFrame;
        ChapterPtr chapter(static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter))));
        if (!chapter) {
            return false;
        }
        // Counted from the chapters already in output, so those left out make no gap in the
        // numbers.
        chapter->id = static_cast<int64_t>(output.nb_chapters) + 1;
        // One tick is one frame: 30000/1001 frames a second gives a time base of 1001/30000 s, so
        // starts and ends need no rounding.
        chapter->time_base = av_inv_q(frameRate);
        chapter->start = start;
        chapter->end = end;
        // Until appendChapter succeeds the chapter is still owned here, so either failure frees it
        // with its title.
        if (av_dict_set(&chapter->metadata, "title", chapters[n].title.c_str(), 0) < 0 ||
            !appendChapter(output, std::move(chapter))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CreationTimeText(const SYSTEMTIME& first, bool asRecorded)
{
    const std::optional<std::tm> utc = utcFieldsOf(first, asRecorded);
    if (!utc) {
        return std::nullopt;
    }
    // Room for six ints of up to 11 characters, 13 characters of fixed text and the closing zero,
    // 80 in all.
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000000Z", utc->tm_year + 1900,
                  utc->tm_mon + 1, utc->tm_mday, utc->tm_hour, utc->tm_min, utc->tm_sec);
    return text;
}

bool SetContainerCreationTime(AVFormatContext& output, const SYSTEMTIME& first, bool asRecorded)
{
    const std::optional<std::string> text = CreationTimeText(first, asRecorded);
    // av_dict_set copies the text, so the local string may go afterwards.
    return text && av_dict_set(&output.metadata, "creation_time", text->c_str(), 0) >= 0;
}
