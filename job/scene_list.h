// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system_time.h"

// One scene of a clip: where it starts and the recording time there.
struct Scene {
    uint32_t frame = 0;
    SYSTEMTIME first{};
    int64_t jumpSeconds = 0;  // how far the recording time jumped into it; 0 for the first
};

// The scenes of a clip, gathered from the recording times of its frames in
// one pass. A scene begins where the recording time jumps forward by more
// than the gap, or back by any amount, from the last frame that had a time;
// frames without a time (dropouts) never begin one. A gap of 0 makes the
// whole clip one scene. The first scene begins at frame 0 with the clip's
// first recording time.
class SceneList {
public:
    explicit SceneList(int64_t gapSeconds) : m_gapSeconds(gapSeconds) {}

    // Frame frame has recording time when. Frames come in ascending order;
    // a frame seen before is passed over.
    void Observe(uint32_t frame, const SYSTEMTIME& when);

    const std::vector<Scene>& Scenes() const { return m_scenes; }

private:
    int64_t m_gapSeconds;
    std::vector<Scene> m_scenes;
    bool m_any = false;
    uint32_t m_lastFrame = 0;
    int64_t m_lastSeconds = 0;
};

// The scenes as chapters of a title that takes at most limit: the first
// scene and, beyond the limit, the scenes of the largest jumps, in order.
std::vector<Scene> ChapterScenes(const std::vector<Scene>& scenes, size_t limit);

// Seconds from 1 January 1970 of the calendar fields of when, as read (no
// time zone): only differences between two of them are used.
int64_t CalendarSeconds(const SYSTEMTIME& when);
