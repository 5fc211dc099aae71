// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the
// command starts. Reading it takes several milliseconds, which the first
// subpicture would otherwise wait for, and which Qt spends at exit even when
// nothing was drawn. Wait() must return before anything else touches fonts:
// the configuration is loaded by one thread at a time.
class FontPreload {
public:
    FontPreload();
    ~FontPreload() { Wait(); }
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    void Wait();

private:
    std::thread m_loader;
};
