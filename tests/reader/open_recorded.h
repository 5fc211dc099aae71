// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/error_box.h"
#include "reader/dv_avi_file.h"
#include "tests/fixtures/avi_builder.h"

// The answer of one Open and the numbers of the error boxes it showed.
struct OpenOutcome {
    bool opened = false;
    std::vector<int> errors;
};

inline OpenOutcome OpenRecorded(DvAviFile& reader, const std::string& path)
{
    ErrorBoxRecorder recorder;
    OpenOutcome outcome;
    outcome.opened = reader.Open(path);
    outcome.errors = recorder.numbers();
    return outcome;
}

// Writes the bytes to path first.
inline OpenOutcome OpenBytes(DvAviFile& reader, const std::string& path,
                             std::span<const uint8_t> bytes)
{
    if (!fixtures::WriteFile(path, bytes)) {
        return {false, {-1}};
    }
    return OpenRecorded(reader, path);
}
