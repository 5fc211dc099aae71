// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/encode_progress.h"

namespace {

// How often progress is told: once a second of PAL video.
constexpr int64_t kProgressEvery = 25;

}  // namespace

void EncodeProgress::Encoded(int64_t done, int64_t total) const
{
    if (m_callback && done % kProgressEvery == 0) {
        m_callback(done, total);
    }
}

void EncodeProgress::Finished(int64_t done) const
{
    if (m_callback) {
        m_callback(done, done);
    }
}
