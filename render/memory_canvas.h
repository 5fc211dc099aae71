// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "render/color_table.h"

// An off-screen 32-bit RGB surface for one subpicture. Every pixel reads back
// exactly as drawn, so white, red and black stay distinguishable.
class MemoryCanvas {
public:
    // Sides beyond this are refused: no video frame comes near it, and the
    // bound keeps a nonsense size from asking for gigabytes.
    static constexpr int kMaxSide = 4096;
    // What PixelColor answers outside the canvas or before Create.
    static constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

    // Whether Create takes these sides (the memory aside).
    static constexpr bool FitsSides(int width, int height)
    {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
    }

    MemoryCanvas() = default;
    ~MemoryCanvas() { Release(); }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    // Creates a width x height surface (its pixels undefined until drawn).
    // False when a side is not positive, too large, or the memory cannot be
    // had. A created canvas stays as it is and answers true.
    bool Create(int width, int height);
    // Frees the surface and clears every field; harmless when empty.
    void Release();

    bool IsCreated() const { return m_created; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // The colour of one pixel as 0x00BBGGRR.
    COLORREF PixelColor(int x, int y) const;

private:
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    bool m_created = false;
};
