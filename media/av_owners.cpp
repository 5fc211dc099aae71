// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/av_owners.h"

#include <string>

// Thin helpers over FFmpeg that allocate encoder contexts, build file URLs and put error codes
// into words.
AvCodecPtr AllocEncoder(AVCodecID id)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    return AvCodecPtr(codec != nullptr ? avcodec_alloc_context3(codec) : nullptr);
}

std::string FileProtocolUrl(const std::string& path)
{
    return "file:" + path;
}

std::string AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // For an unknown code the library still writes a generic text.
    av_strerror(code, text, sizeof text);
    return text;
}
