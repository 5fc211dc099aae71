// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Walks the ascending frames that open a scene alongside an encode, which
// asks about its frames in ascending order, so each frame costs a step.
class SceneStarts {
public:
    explicit SceneStarts(const std::vector<uint32_t>& starts) : m_starts(starts) {}

    // Whether frame opens a scene; frames asked must not go down.
    bool IsStart(int64_t frame);

private:
    const std::vector<uint32_t>& m_starts;
    size_t m_next = 0;
};
