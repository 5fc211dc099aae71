// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the
// command starts and the job scans. Reading it takes several milliseconds,
// tens of them from a cold disk, which the first subpicture would otherwise
// wait for, and which Qt spends at exit even when nothing was drawn. Wait()
// must return before anything else touches fonts: the configuration is
// loaded by one thread at a time (two loading it at once corrupt it). Wait
// may be called from another thread than the one that made the object, but
// from one at a time.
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
