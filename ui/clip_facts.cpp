// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clip_facts.h"

#include "reader/frame_source.h"

namespace {

// The container, and for an AVI which of its two DV layouts.
QString TypeText(const FrameSource& clip)
{
    switch (clip.Kind()) {
        case ContainerKind::RawDv:
            return QStringLiteral("Raw DV");
        case ContainerKind::QuickTime:
            return QStringLiteral("QuickTime DV");
        case ContainerKind::Matroska:
            return QStringLiteral("Matroska DV");
        case ContainerKind::Avi:
        case ContainerKind::None:
            break;
    }
    return QString::asprintf("DV Type%d", clip.DvType());
}

}  // namespace

ClipFacts FactsOf(const FrameSource& clip)
{
    // A clip whose first frame head could not be read (IsPal -1) counts as
    // PAL, as its frame size does.
    const char* system = clip.IsPal() == 0 ? "NTSC" : "PAL";
    ClipFacts facts;
    facts.format = QString::asprintf("%dx%d, %.2f fps (%s)", clip.FrameWidth(), clip.FrameHeight(),
                                     clip.FrameRate(), system);
    facts.duration = QString::asprintf("%s (%d f)", clip.DurationText().c_str(),
                                       static_cast<int>(clip.FrameCount()));
    facts.type = TypeText(clip);
    return facts;
}
