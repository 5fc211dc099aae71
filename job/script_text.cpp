// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/script_text.h"

#include <cstdio>
#include <initializer_list>

#include "job/target_names.h"
#include "res/string_table.h"
#include "settings/choices.h"

namespace {

// Fills the "%s" and "%d" placeholders of a string-table template in order
// with texts already formatted. The values are inserted, never interpreted,
// so a pattern or folder holding '%' comes out as it stands.
std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    out.reserve(pattern.size() + 64);
    auto value = values.begin();
    for (size_t at = 0; at < pattern.size(); ++at) {
        const bool placeholder = pattern[at] == '%' && at + 1 < pattern.size() &&
                                 (pattern[at + 1] == 's' || pattern[at + 1] == 'd');
        if (placeholder && value != values.end()) {
            out += *value++;
            ++at;
        } else {
            out += pattern[at];
        }
    }
    return out;
}

}  // namespace

std::string BuildScriptHeader(std::string_view pattern, int width, int height, int color1,
                              int color2, int contrast1, int contrast2, std::string_view targetdir)
{
    // The subpicture area leaves out the first two lines of the frame.
    return FillTemplate(
        StringResource(kStringScriptHeader),
        {std::string(pattern), std::to_string(height - 2), std::to_string(width - 1),
         std::to_string(height - 2), std::to_string(color1 + 1), std::to_string(color2 + 1),
         std::to_string(contrast1), std::to_string(contrast2), std::string(targetdir)});
}

std::string FormatEventLine(const SubtitleEvent& event)
{
    return std::to_string(event.number) + '\t' + event.start.Text() + '\t' + event.end.Text() +
           '\t' + event.fileName + "\r\n";
}

std::string ScriptPath(std::string_view targetdir, std::string_view pattern)
{
    return OutputListPath(kFormatSst, targetdir, pattern);
}

std::string BitmapName(std::string_view pattern, int number)
{
    return OutputPictureName(kFormatSst, pattern, number);
}
