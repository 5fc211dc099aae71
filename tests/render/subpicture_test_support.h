// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/text_rect.h"
#include "settings/settings_values.h"

// A fresh folder under the build's test area (or the system's), removed at
// the end of the test.
class TestFolder {
public:
    TestFolder();
    std::string Path() const;
    std::string File(std::string_view name) const;

private:
    QTemporaryDir m_dir;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
uint32_t Le32(std::span<const uint8_t> bytes, size_t at);
uint16_t Le16(std::span<const uint8_t> bytes, size_t at);

// One row of RLE4 pixel data as a decoder walks it: its (count, byte) runs
// and the second byte of the escape that ends it (0 end of line, 1 end of
// bitmap).
struct Rle4Row {
    std::vector<std::pair<uint8_t, uint8_t>> runs;
    uint8_t endCode = 0xFF;
    int PixelCount() const;
};

// Rows in file order (bottom row first); none when the data holds any code
// other than runs, end of line and end of bitmap, or ends inside a row.
std::optional<std::vector<Rle4Row>> ParseRle4Rows(std::span<const uint8_t> data);

// Palette indices per pixel (row-major, top row first) of an image by its
// colours: white 0, red 1, black 2, anything else 0xFF.
std::vector<uint8_t> KeyClasses(const QImage& image);

// A canvas of width x height drawn by the drawing stage, as key classes, and
// the text rectangle it answered.
struct DrawnCanvas {
    std::vector<uint8_t> classes;
    TextRect rect;
    QImage image;
};
DrawnCanvas DrawCanvas(const SettingsValues& settings, int width, int height,
                       std::string_view caption);

// The classes the bitmap must hold: the canvas's inside the caption band
// (rect.top to rect.bottom, both included), background elsewhere.
std::vector<uint8_t> ExpectedClasses(const DrawnCanvas& canvas, int width, int height);

inline constexpr std::string_view kTwoLineCaption = "09:03:07\n07.05.02";
inline constexpr std::string_view kEightCharacterCaption = "09:03:07";

// How far two pictures of key classes (row-major, width wide) part: the
// pixels that differ, the ink (text or outline) pixels of the first, and
// whether every differing pixel lies on the first's ink edge (it or one of
// its eight neighbours has another class than the pixel itself in the
// first). Glyphs that Qt fills as paths may move an edge pixel when the text
// is moved by whole pixels; that much is allowed to part.
struct KeyDifference {
    size_t differing = 0;
    size_t ink = 0;
    bool allOnInkEdge = true;
    double Share() const { return ink == 0 ? 0.0 : static_cast<double>(differing) / ink; }
};
KeyDifference CompareKeyClasses(const std::vector<uint8_t>& reference,
                                const std::vector<uint8_t>& other, int width);

// The most of a caption's ink pixels that may differ from the five passes
// where its glyphs are filled as paths.
inline constexpr double kPathInkShare = 0.005;
