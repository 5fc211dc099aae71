// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dv_shape.h"

namespace {

// Wider than 3:2 on the screen counts as 16:9.
constexpr double kWideAbove = 1.5;

}  // namespace

bool IsPalRate(AVRational rate)
{
    return av_cmp_q(rate, AVRational{26, 1}) < 0;
}

bool IsWideDv(const AVCodecParameters& dv)
{
    const AVRational shape = dv.sample_aspect_ratio;
    if (shape.num <= 0 || shape.den <= 0 || dv.height <= 0) {
        return false;
    }
    return av_q2d(shape) * dv.width / dv.height > kWideAbove;
}
