// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of orlecto-media.so (batch/media_module.h).
#include "batch/media_module.h"

#include "media/demuxer_index.h"

// Hands the command a pointer to one static table of functions, stamped with a version and its
// size for the loader to check.
extern "C" __attribute__((visibility("default"))) const MediaModule* OrlectoMediaModule()
{
    static constexpr MediaModule kModule{ORLECTO_VERSION_TEXT, sizeof(MediaModule), &ReadDemuxerIndex,
                                         &SetDemuxerLogging, &MakeVideoOutput};
    return &kModule;
}
