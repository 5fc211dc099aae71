// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "media/av_owners.h"
#include "media/dvd_subpicture.h"

// A subpicture blended into video pictures: each pixel of text or outline
// shows its palette colour over the picture as a DVD player shows it, the
// contrast level in sixteenths of opacity (0 clear, 15 solid, so 15 covers
// the picture wholly). The colours are blended in the picture's own Y'CbCr
// (ITU-R BT.601, studio range), a linear map of R'G'B', so the result is the
// same blend of the R'G'B' values. A chroma sample takes the mean opacity
// and the mean colour of the pixels it covers. Works on planar 8-bit
// pictures of any chroma subsampling; the subpicture's coordinates are the
// picture's.
class CaptionOverlay {
public:
    // format: the pictures' pixel format; false for one that is not planar
    // 8-bit Y'CbCr.
    bool SetFormat(AVPixelFormat format);
    // From now on the pictures show subpicture (a width or height of 0:
    // none), in palette's colours.
    void Show(const DvdSubpicture& subpicture, const DvdPalette& palette);
    void Clear() { m_inks[0].clear(); m_inks[1].clear(); m_inks[2].clear(); }
    bool Empty() const { return m_inks[0].empty(); }
    // Blends the subpicture into picture, which must be writable and of the
    // format set; what lies outside the picture is left out.
    void Apply(AVFrame& picture) const;

private:
    // One sample to blend: its place in the plane, the opacity (0 to 255)
    // and the value blended in.
    struct Ink {
        int x;
        int y;
        uint8_t opacity;
        uint8_t value;
    };
    void addChroma(const DvdSubpicture& subpicture, const std::vector<uint8_t>& opacity,
                   const std::vector<uint32_t>& colours);

    int m_chromaShiftX = 1;
    int m_chromaShiftY = 1;
    std::vector<Ink> m_inks[3];  // Y', Cb, Cr
};
