// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_text.h"

#include <algorithm>
#include <string_view>

#include "render/date_time_picture.h"

namespace {

// The index clamped to the last used slot, as the settings store leaves it
// unchecked. The count is bounded too: the record is a plain value, and a
// count of 0 would otherwise let any index through to a slot that is not there.
uint32_t ClampedIndex(uint32_t index, uint32_t count)
{
    const uint32_t last = std::clamp<uint32_t>(count, 1, kPictureSlots) - 1;
    return std::min(index, last);
}

// One part of the caption. Slot 0 stands for "no time" or "no date"; a part
// whose picture is refused (its text too long, say) is not shown either, so
// no separator is left hanging at either end of the caption.
struct CaptionPart {
    std::string text;
    bool shown = false;
};

using PictureFormatter = int (*)(const SYSTEMTIME&, std::string_view, std::string&, const QLocale&);

// Index 0 of either list stands for "not shown"; the picture is formatted
// all the same, as the caption's two parts always are.
CaptionPart FormatPart(PictureFormatter format, const std::string& picture, uint32_t index,
                       const SYSTEMTIME& when, const QLocale& locale)
{
    CaptionPart part;
    const bool formatted = format(when, picture, part.text, locale) != 0;
    part.shown = formatted && index != 0;
    return part;
}

}  // namespace

void FormatCaption(SettingsValues& settings, const SYSTEMTIME& when, std::string& out,
                   const QLocale& locale)
{
    settings.timeformat = ClampedIndex(settings.timeformat, settings.timecount);
    settings.dateformat = ClampedIndex(settings.dateformat, settings.datecount);
    const CaptionPart time = FormatPart(FormatTimePicture, settings.timelist[settings.timeformat],
                                        settings.timeformat, when, locale);
    const CaptionPart date = FormatPart(FormatDatePicture, settings.datelist[settings.dateformat],
                                        settings.dateformat, when, locale);

    // The subpicture drawing breaks lines at a bare line feed.
    const std::string_view separator = LinesOf(settings.lines) == Lines::One ? "   " : "\n";
    const bool timeFirst = OrderOf(settings.timeup) == Order::TimeFirst;
    const CaptionPart& first = timeFirst ? time : date;
    const CaptionPart& second = timeFirst ? date : time;
    out.clear();
    if (first.shown) {
        out = first.text;
    }
    if (second.shown) {
        if (!out.empty()) {
            out += separator;
        }
        out += second.text;
    }
}
