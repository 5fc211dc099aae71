// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Where the scan job puts each run's subpicture. The job's own is the
// subpicture writer of render/, made once per job; a test puts a writer of
// its own beside it to compare.
class SubpictureOutput {
public:
    virtual ~SubpictureOutput() = default;

    // Writes the caption as the bitmap fileName in the job's target folder.
    // 1 when written; 0 after the writer's own error box.
    virtual int Write(std::string_view caption, std::string_view fileName) = 0;
};
