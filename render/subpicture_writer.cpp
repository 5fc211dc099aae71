// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/subpicture_writer.h"

#include <algorithm>
#include <new>
#include <span>

#include "platform/error_box.h"
#include "platform/whole_file.h"
#include "render/bmp_headers.h"
#include "render/key_colors.h"
#include "render/rle4_encoder.h"
#include "res/string_table.h"

namespace {

// The three headers in front of the encoded bytes, written over the first
// 118 bytes of the file.
void putHeaders(std::span<uint8_t> file, int width, int height)
{
    const auto size = static_cast<uint32_t>(file.size() - kSubpictureDataOffset);
    const auto fileHeader = BmpFileHeader(size);
    const auto infoHeader = BmpInfoHeader(width, height, size);
    const auto palette = SubpicturePalette();
    auto at = std::copy(fileHeader.begin(), fileHeader.end(), file.begin());
    at = std::copy(infoHeader.begin(), infoHeader.end(), at);
    std::copy(palette.begin(), palette.end(), at);
}

}  // namespace

SubpictureWriter::SubpictureWriter(const SettingsValues& settings, int width, int height)
    : m_settings(settings), m_width(width), m_height(height), m_band(settings, width, height)
{
}

int SubpictureWriter::Write(std::string_view caption, std::string_view fileName)
{
    bool encoded = false;
    try {
        encoded = encode(caption);
    } catch (const std::bad_alloc&) {
        encoded = false;
    }
    if (!encoded) {
        ShowErrorBox(kStringNoMemory);
        return 0;
    }
    const std::string path = SubpicturePath(m_settings.targetdir, fileName);
    int reason = 0;
    if (!WriteWholeFile(path, std::span(m_file).first(m_fileSize), &reason)) {
        ShowErrorBox(kStringSubpictureWrite, path, reason);
        return 0;
    }
    return 1;
}

// Fills m_file with the whole bitmap; false when the picture has a size no
// canvas takes.
bool SubpictureWriter::encode(std::string_view caption)
{
    if (!m_band.Draw(caption)) {
        return false;
    }
    writeFile();
    return true;
}

// The headers and the rows bottom first: band rows from the band, every
// other row all background, copied from one encoding of such a row.
void SubpictureWriter::writeFile()
{
    if (m_blankRow.empty()) {
        m_blankRow.resize(Rle4Cursor::RunBytes(static_cast<size_t>(m_width)));
        Rle4Cursor(m_blankRow.data()).Run(static_cast<size_t>(m_width), kIndexBackground);
    }
    const int first = m_band.FirstRow();
    const int last = m_band.LastRow();
    const auto bandRows = static_cast<size_t>(std::max(last - first + 1, 0));
    const size_t room = kSubpictureDataOffset +
                        (static_cast<size_t>(m_height) - bandRows) * (m_blankRow.size() + 2) +
                        bandRows * Rle4Cursor::MaxRowBytes(static_cast<size_t>(m_width));
    if (m_file.size() < room) {
        m_file.resize(room);  // only ever grows, so it is not cleared for every picture
    }
    Rle4Cursor out(m_file.data() + kSubpictureDataOffset);
    for (int y = m_height - 1; y >= 0; --y) {
        if (y < first || y > last) {
            out.Copy(m_blankRow);
        } else {
            m_band.WriteRle4Row(y, out);
        }
        out.RowEnd(y == 0);
    }
    m_fileSize = static_cast<size_t>(out.At() - m_file.data());
    putHeaders(std::span(m_file).first(m_fileSize), m_width, m_height);
}

std::string SubpicturePath(std::string_view targetdir, std::string_view fileName)
{
    std::string path(targetdir);
    path += '/';
    path += fileName;
    return path;
}

int WriteSubpicture(const SettingsValues& settings, int width, int height, std::string_view caption,
                    std::string_view fileName)
{
    return SubpictureWriter(settings, width, height).Write(caption, fileName);
}
