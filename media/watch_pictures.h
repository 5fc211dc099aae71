// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "media/av_owners.h"
#include "media/caption_overlay.h"
#include "media/dvd_subpicture.h"
#include "media/filter_chain.h"
#include "media/square_pixel_size.h"

// The pictures of a DV clip made ready for watching, one for each frame in
// the frames' order: deinterlaced, the caption of the frame's run blended in
// at the DV picture's own size, then scaled to square pixels.
class WatchPictures {
public:
    // What comes out: the picture of frame number frame, 4:2:0 at the square
    // size; false ends the pictures.
    using Sink = std::function<bool(AVFrame& picture, int64_t frame)>;

    // dv: the clip's video; rate: its frame rate; captions may be null.
    bool Open(const AVCodecParameters& dv, AVRational rate, DvdSubpictureSource* captions,
              const DvdPalette& palette, std::string& error);
    PictureSize Size() const { return m_size; }
    bool Pal() const { return m_pal; }

    // Takes the next frame's decoded picture; the pictures that are ready go
    // to sink.
    bool Push(AVFrame& picture, const Sink& sink);
    // Lets out the pictures the filters still hold.
    bool Finish(const Sink& sink);

    // What went wrong, when Push or Finish failed without the sink's refusal.
    const std::string& Error() const { return m_error; }

private:
    bool drainDeinterlaced(const Sink& sink);
    bool drainScaled(const Sink& sink);
    bool caption(AVFrame& picture);
    bool fail(std::string why);

    FilterChain m_deinterlace;
    FilterChain m_scale;
    CaptionOverlay m_overlay;
    DvdSubpictureSource* m_captions = nullptr;
    DvdPalette m_palette{};
    PictureSize m_size;
    bool m_pal = true;
    AVRational m_frameTime{1, 25};  // the pictures' numbers are their times in it
    int64_t m_nextIn = 0;
    size_t m_nextCaption = 0;
    uint32_t m_captionEnd = 0;
    DvdSubpicture m_drawn;
    AvFramePtr m_deinterlaced{av_frame_alloc()};
    AvFramePtr m_scaled{av_frame_alloc()};
    std::string m_error;
};
