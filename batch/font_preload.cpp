// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace {

void LoadInto(FontPreload::State& state)
{
    FcInit();
    {
        std::lock_guard lock(state.mutex);
        state.loaded = true;
    }
    state.done.notify_all();
}

}  // namespace

FontPreload::FontPreload()
{
    try {
        std::thread([state = m_state] { LoadInto(*state); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: load it now, as the command did before.
        LoadInto(*m_state);
    }
}

void FontPreload::Wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->done.wait(lock, [this] { return m_state->loaded; });
}
