// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/fixtures/raw_dv.h"

// What a raw DV stream made by ffmpeg shows: a lavfi video source such as
// "testsrc" (a moving pattern) or "color=c=0x405060" (one flat colour).
struct RawDvRecipe {
    fixtures::DvSystem system = fixtures::DvSystem::Pal;
    std::string source = "testsrc";
    uint32_t frames = 3;
    std::vector<std::string> encodeOptions;             // empty: the system's DV target
    std::string creationTime = "2003-08-15T14:45:30Z";  // the recording date written
};

// Writes the recipe's frames as raw DV (frames back to back) at path; the
// file's bytes, or none after printing why.
std::optional<std::vector<uint8_t>> MakeRawDv(const std::string& path, const RawDvRecipe& recipe);

// The same wrapped as a type 2 AVI by ffmpeg at path; false after printing why.
bool MakeAviClip(const std::string& path, const RawDvRecipe& recipe);

// Every frame of the DV file at path as the ffmpeg command decodes it: top-down
// rgb24 pictures of width x height.
std::vector<std::vector<uint8_t>> DecodeWithFfmpeg(const std::string& path, int width, int height);
