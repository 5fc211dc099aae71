// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/output_formats.h"

#include <algorithm>

namespace {

// Converts between a comma-separated list of output names and a set of format bits, reading
// kOutputFormats in both directions and passing over rows not marked written.
std::optional<int32_t> FormatBit(std::string_view name)
{
    for (const OutputFormat& format : kOutputFormats) {
        if (format.written && format.name == name) {
            return format.bit;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> ParseFormatList(std::string_view list)
{
    int32_t formats = 0;
    size_t from = 0;
    // With <= the empty name after a trailing comma is looked up too: "sst," comes round again
    // with from = 4 at size 4.
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const auto bit = FormatBit(list.substr(from, comma - from));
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
    for (const OutputFormat& format : kOutputFormats) {
        if (format.written && (formats & format.bit) != 0) {
            if (!text.empty()) {
                text += ',';
            }
            text += format.name;
        }
    }
    return text;
}
