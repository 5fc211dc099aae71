// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>

#include "media/dvdauthor_xml.h"
#include "media/program_run.h"

// The result of a step that runs another program, with a message for the
// user when it did not end Done.
struct AuthoringResult {
    ProgramEnd end = ProgramEnd::Failed;
    std::string message;
};

// Authors the DVD-Video folder dest (VIDEO_TS and an empty AUDIO_TS) from the
// layout: writes the palette and the description at workPrefix + ".rgb" and
// + ".xml" (the layout's palettePath is set to the first), runs dvdauthor on
// them and removes both. A folder dest from before is replaced; a run that
// does not end Done leaves no dest behind.
AuthoringResult RunDvdauthor(DvdTitleLayout layout, const std::string& dest,
                             const std::string& workPrefix, const std::atomic<int>* running);

// Writes the disc image iso of the DVD-Video folder dest with genisoimage,
// volume name volume (cut to what a disc takes). A run that does not end
// Done leaves no image behind.
AuthoringResult WriteDvdImage(const std::string& dest, const std::string& iso,
                              const std::string& volume, const std::atomic<int>* running);

// Up to 32 characters of A-Z, 0-9 and _ made from name, "DVD" when none is left.
std::string DiscVolumeName(const std::string& name);
