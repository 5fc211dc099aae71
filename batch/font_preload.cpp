// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

FontPreload::FontPreload()
{
    std::thread([state = m_state] {
        FcInit();
        {
            std::lock_guard lock(state->mutex);
            state->loaded = true;
        }
        state->done.notify_all();
    }).detach();
}

void FontPreload::Wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->done.wait(lock, [this] { return m_state->loaded; });
}
