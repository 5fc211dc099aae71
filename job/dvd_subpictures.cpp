// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/dvd_subpictures.h"

#include <algorithm>
#include <new>

#include "render/color_table.h"
#include "render/key_colors.h"

namespace {

// Turns the runs of a scan into subpictures, one at a time and on demand. Add only stores the
// frames and the caption. Draw renders the stored caption through the shared m_band, copies the
// rows it used into palette indices and sets the keys for text and outline. A run that shows
// nothing succeeds with width and height 0, while false means that drawing failed.
constexpr int32_t kHighestLevel = 15;

DvdKey keyOf(int32_t color, int32_t contrast)
{
    // Clamping comes before the narrowing cast, since a value such as 300 would otherwise wrap to
    // 44 in a uint8_t.
    return {static_cast<uint8_t>(std::clamp(color, 0, kColorTableSize - 1)),
            static_cast<uint8_t>(std::clamp(contrast, 0, kHighestLevel))};
}

}  // namespace

DvdSubpictures::DvdSubpictures(const SettingsValues& settings, int width, int height)
    : m_settings(settings), m_width(width), m_height(height), m_band(settings, width, height)
{
}

void DvdSubpictures::Add(uint32_t start, uint32_t end, std::string_view caption)
{
    m_runs.push_back({start, end, std::string(caption)});
}

bool DvdSubpictures::Draw(size_t n, DvdSubpicture& out)
{
    try {
        // at() throws for an n past the last run, which the second handler turns into false.
        return drawBand(m_runs.at(n), out);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// A subpicture is stored by fields, so it takes whole pairs of lines: the
// band is widened to start on an even line and hold an even number.
bool DvdSubpictures::drawBand(const Run& run, DvdSubpicture& out)
{
    out.start = run.start;
    out.end = run.end;
    out.width = out.height = 0;
    if (!m_band.Draw(run.caption)) {
        return false;
    }
    if (m_band.FirstRow() > m_band.LastRow()) {
        return true;
    }
    const int top = m_band.FirstRow() & ~1;
    // LastRow is inclusive and bottom exclusive: rows 101 to 110 give top 100 and bottom 112, and
    // a last row of 111 also gives 112.
    const int bottom = std::min(m_height, (m_band.LastRow() + 2) & ~1);
    out.x = 0;
    out.y = top;
    out.indices.assign(static_cast<size_t>(m_width) * static_cast<size_t>(bottom - top),
                       kIndexBackground);
    for (int y = std::max(top, m_band.FirstRow()); y <= m_band.LastRow(); ++y) {
        m_band.WriteIndexRow(
            y, {out.indices.data() + static_cast<size_t>(y - top) * m_width,
                static_cast<size_t>(m_width)});
    }
    if (std::all_of(out.indices.begin(), out.indices.end(),
                    [](uint8_t index) { return index == kIndexBackground; })) {
        return true;
    }
    out.keys = {};
    out.keys[kIndexOutline] = keyOf(m_settings.color2, m_settings.contrast2);
    out.keys[kIndexText] = keyOf(m_settings.color1, m_settings.contrast1);
    out.width = m_width;
    out.height = bottom - top;
    return true;
}

DvdPalette DvdPaletteOfColorTable()
{
    DvdPalette palette{};
    for (size_t n = 0; n < palette.size(); ++n) {
        const COLORREF color = ColorTable[n];
        // A COLORREF holds red in its lowest byte and the palette wants it in the highest, so
        // 0x0000FF becomes 0xFF0000.
        palette[n] = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    }
    return palette;
}
