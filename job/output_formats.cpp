// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_formats.h"

#include <array>

namespace {

struct FormatName {
    int32_t bit;
    std::string_view name;
};

constexpr std::array<FormatName, 7> kFormatNames{{
    {kFormatSst, "sst"},
    {kFormatSpumux, "spumux"},
    {kFormatSrt, "srt"},
    {kFormatVtt, "vtt"},
    {kFormatChapters, "chapters"},
    {kFormatDvd, "dvd"},
    {kFormatIso, "iso"},
}};

std::optional<int32_t> formatBit(std::string_view name)
{
    for (const FormatName& format : kFormatNames) {
        if (format.name == name) {
            return format.bit;
        }
    }
    return std::nullopt;
}

}  // namespace

int32_t EffectiveFormats(int32_t stored)
{
    if (stored < 1 || stored > kKnownFormats) {
        return kFormatSst;
    }
    return (stored & kFormatIso) ? stored | kFormatDvd : stored;
}

std::optional<int32_t> ParseFormatList(std::string_view list)
{
    int32_t formats = 0;
    size_t from = 0;
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const auto bit = formatBit(list.substr(from, comma - from));
        if (!bit) {
            return std::nullopt;
        }
        formats |= *bit;
        from = comma + 1;
    }
    return formats;
}

std::string FormatListText(int32_t formats)
{
    std::string text;
    for (const FormatName& format : kFormatNames) {
        if (formats & format.bit) {
            if (!text.empty()) {
                text += ',';
            }
            text += format.name;
        }
    }
    return text;
}
