// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/scene_starts.h"

// Skips starts already passed; m_next never goes back, but a frame may repeat.
bool SceneStarts::IsStart(int64_t frame)
{
    while (m_next < m_starts.size() && m_starts[m_next] < frame) {
        ++m_next;
    }
    return m_next < m_starts.size() && m_starts[m_next] == frame;
}
