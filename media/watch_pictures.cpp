// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/watch_pictures.h"

#include "media/dv_shape.h"
#include "media/mp4_encoder.h"

namespace {

// The chains' own slice threads; 0 lets libavfilter take one per core.
constexpr int kFilterThreads = 0;

}  // namespace

std::string DeinterlaceFilters()
{
    // One picture per frame (not per field), every picture deinterlaced, the
    // bottom field first as DV records it in both systems; then 4:2:0, which
    // the captions are blended into and H.264 carries (NTSC DV is 4:1:1).
    return "bwdif=mode=send_frame:parity=bff:deint=all,format=yuv420p";
}

std::string SquarePixelFilters(bool pal, bool wide)
{
    const PictureSize size = SquarePixelSize(pal, wide);
    return "scale=" + std::to_string(size.width) + ':' + std::to_string(size.height) +
           ",setsar=1";
}

bool WatchPictures::fail(std::string why)
{
    if (m_error.empty()) {
        m_error = std::move(why);
    }
    return false;
}

bool WatchPictures::Open(const AVCodecParameters& dv, AVRational rate,
                         DvdSubpictureSource* captions, const DvdPalette& palette,
                         std::string& error)
{
    m_captions = captions;
    m_palette = palette;
    m_pal = IsPalRate(rate);
    const bool wide = IsWideDv(dv);
    m_size = SquarePixelSize(m_pal, wide);
    FilterChain::Input input;
    input.width = dv.width;
    input.height = dv.height;
    input.format = static_cast<AVPixelFormat>(dv.format);
    if (dv.sample_aspect_ratio.num > 0 && dv.sample_aspect_ratio.den > 0) {
        input.pixelShape = dv.sample_aspect_ratio;
    }
    m_frameTime = av_inv_q(rate);
    input.timeBase = m_frameTime;
    if (!m_deinterlace.Open(input, DeinterlaceFilters(), kFilterThreads, error)) {
        return false;
    }
    input.format = AV_PIX_FMT_YUV420P;
    if (!m_overlay.SetFormat(input.format) ||
        !m_scale.Open(input, SquarePixelFilters(m_pal, wide), kFilterThreads, error)) {
        error = error.empty() ? "the captions cannot be blended in" : error;
        return false;
    }
    return true;
}

// The picture is the frame's whatever time the decoder gave it: a frame
// that did not decode repeats the one before under its own number.
bool WatchPictures::Push(AVFrame& picture, const Sink& sink)
{
    picture.pts = m_nextIn++;
    if (!m_deinterlace.Push(&picture)) {
        return fail("a picture could not be deinterlaced");
    }
    return drainDeinterlaced(sink);
}

bool WatchPictures::Finish(const Sink& sink)
{
    if (!m_deinterlace.Push(nullptr) || !drainDeinterlaced(sink)) {
        return fail("the last pictures could not be deinterlaced");
    }
    if (!m_scale.Push(nullptr) || !drainScaled(sink)) {
        return fail("the last pictures could not be scaled");
    }
    return true;
}

bool WatchPictures::drainDeinterlaced(const Sink& sink)
{
    for (;;) {
        switch (m_deinterlace.Take(*m_deinterlaced)) {
        case FilterChain::Pull::Later:
        case FilterChain::Pull::End:
            return true;
        case FilterChain::Pull::Failed:
            return fail("a picture could not be deinterlaced");
        case FilterChain::Pull::Picture:
            break;
        }
        m_deinterlaced->pts =
            av_rescale_q(m_deinterlaced->pts, m_deinterlace.OutputTimeBase(), m_frameTime);
        if (!caption(*m_deinterlaced) || !m_scale.Push(m_deinterlaced.get())) {
            return fail("a caption could not be blended in");
        }
        av_frame_unref(m_deinterlaced.get());
        if (!drainScaled(sink)) {
            return false;
        }
    }
}

bool WatchPictures::drainScaled(const Sink& sink)
{
    for (;;) {
        switch (m_scale.Take(*m_scaled)) {
        case FilterChain::Pull::Later:
        case FilterChain::Pull::End:
            return true;
        case FilterChain::Pull::Failed:
            return fail("a picture could not be scaled");
        case FilterChain::Pull::Picture:
            break;
        }
        const bool taken = sink(*m_scaled, m_scaled->pts);
        av_frame_unref(m_scaled.get());
        if (!taken) {
            return false;
        }
    }
}

// The caption of the run that frame picture.pts lies in; each caption is
// drawn when its run begins, so only one is held.
bool WatchPictures::caption(AVFrame& picture)
{
    if (m_captions == nullptr) {
        return true;
    }
    const int64_t frame = picture.pts;
    if (!m_overlay.Empty() && frame >= m_captionEnd) {
        m_overlay.Clear();
    }
    while (m_nextCaption < m_captions->Count() &&
           m_captions->StartFrame(m_nextCaption) <= frame) {
        if (!m_captions->Draw(m_nextCaption++, m_drawn)) {
            return fail("a caption could not be drawn");
        }
        m_captionEnd = m_drawn.end;
        m_overlay.Show(m_drawn, m_palette);
        if (frame >= m_captionEnd) {
            m_overlay.Clear();
        }
    }
    if (m_overlay.Empty()) {
        return true;
    }
    if (av_frame_make_writable(&picture) < 0) {
        return fail("no memory for a captioned picture");
    }
    m_overlay.Apply(picture);
    return true;
}
