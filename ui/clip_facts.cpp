// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clip_facts.h"

#include "reader/dv_avi_file.h"

ClipFacts FactsOf(const DvAviFile& clip)
{
    // A clip whose first frame head could not be read (IsPal -1) counts as
    // PAL, as its frame size does.
    const char* system = clip.IsPal() == 0 ? "NTSC" : "PAL";
    ClipFacts facts;
    facts.format = QString::asprintf("%dx%d, %.2f fps (%s)", clip.FrameWidth(), clip.FrameHeight(),
                                     clip.FrameRate(), system);
    facts.duration = QString::asprintf("%s (%d f)", clip.DurationText().c_str(),
                                       static_cast<int>(clip.FrameCount()));
    facts.type = QString::asprintf("DV Type%d", clip.DvType());
    return facts;
}
