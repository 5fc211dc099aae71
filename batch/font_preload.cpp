// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/font_preload.h"

#include <fontconfig/fontconfig.h>

FontPreload::FontPreload() : m_loader([] { FcInit(); }) {}

void FontPreload::Wait()
{
    if (m_loader.joinable()) {
        m_loader.join();
    }
}
