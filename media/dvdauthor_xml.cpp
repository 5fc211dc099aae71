// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dvdauthor_xml.h"

#include <cinttypes>
#include <cstdio>

namespace {

// The value of the subpicture register that shows stream 0: the stream
// number with bit 6, "display", set.
constexpr int kShowFirstSubpictureStream = 64;

// Each character is replaced once as it is copied, so the ampersand of an entity written here is
// not escaped again. Double quotes are covered because the results stand inside double-quoted
// attributes.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string chapterList(const std::vector<int64_t>& starts, bool pal)
{
    std::string list;
    for (const int64_t frame : starts) {
        if (!list.empty()) {
            list += ',';
        }
        list += ChapterTime(frame, pal);
    }
    // Without any starts the title still gets one chapter, at its beginning.
    return list.empty() ? "0" : list;
}

std::string subpictureLine(const DvdTitleLayout& layout)
{
    if (!layout.hasSubpictures) {
        return "";
    }
    // A language of another form is left out rather than failing the disc. One that passes is two
    // plain letters and so needs no escaping.
    const std::string language =
        IsDvdLanguage(layout.language) ? " lang=\"" + layout.language + "\"" : "";
    return "      <subpicture" + language + "/>\n";
}

}  // namespace

// Adding half the divisor rounds NTSC times to the nearest microsecond for frames from 0 up: frame
// 1 gives 1001015000 / 30000 = 33367, where the exact value is 33366.67.
std::string ChapterTime(int64_t frame, bool pal)
{
    // Microseconds: PAL frames last 40000, NTSC frames 1001/30 ms each.
    const int64_t micro = pal ? frame * 40000 : (frame * 1001000000 + 15000) / 30000;
    char text[48];
    // Hours are neither padded nor wrapped. PAL frame 90025 is 3601000000 microseconds and becomes
    // "1:00:01.000000".
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64 ".%06" PRId64,
                  micro / 3600000000, micro / 60000000 % 60, micro / 1000000 % 60,
                  micro % 1000000);
    return text;
}

std::string PaletteFileText(const DvdPalette& palette)
{
    std::string text;
    for (const uint32_t color : palette) {
        char line[16];
        // The mask drops the top byte, so the text has exactly six digits. The order of the lines
        // matters, as subpictures name a colour by its index.
        std::snprintf(line, sizeof line, "%06x\n", color & 0xFFFFFFu);
        text += line;
    }
    return text;
}

bool IsDvdLanguage(const std::string& code)
{
    // The length is tested first, so both characters exist when they are read. "EN" and "eng" both
    // fail.
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' &&
           code[1] <= 'z';
}

std::string DvdauthorXml(const DvdTitleLayout& layout, const std::string& dest)
{
    // The wide text closes the aspect attribute itself and opens widescreen, whose closing quote
    // comes from the part shared with 4:3.
    const std::string video = std::string("      <video format=\"") +
                              (layout.pal ? "pal" : "ntsc") + "\" aspect=\"" +
                              (layout.wide ? "16:9\" widescreen=\"nopanscan" : "4:3") + "\"/>\n";
    // subpicturesShown is true by default, so hasSubpictures is tested as well, or a title without
    // the stream would get the command.
    const std::string pre = layout.hasSubpictures && layout.subpicturesShown
                                ? "        <pre>subtitle=" +
                                      std::to_string(kShowFirstSubpictureStream) + ";</pre>\n"
                                : "";
    const std::string palette =
        layout.hasSubpictures ? " palette=\"" + escaped(layout.palettePath) + "\"" : "";
    return "<dvdauthor dest=\"" + escaped(dest) + "\">\n"
           "  <vmgm/>\n"
           "  <titleset>\n"
           "    <titles>\n" +
           video + subpictureLine(layout) + "      <pgc" + palette + ">\n" + pre +
           "        <vob file=\"" + escaped(layout.programStream) + "\" chapters=\"" +
           chapterList(layout.chapterStarts, layout.pal) + "\"/>\n"
           "      </pgc>\n"
           "    </titles>\n"
           "  </titleset>\n"
           "</dvdauthor>\n";
}
