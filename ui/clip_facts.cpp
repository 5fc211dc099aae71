// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clip_facts.h"

#include <QCoreApplication>

#include "reader/frame_source.h"

namespace {

// The container, and for an AVI which of its two DV layouts.
QString TypeText(const FrameSource& clip)
{
    switch (clip.Kind()) {
        case ContainerKind::RawDv:
            return QCoreApplication::translate("ClipFacts", "Raw DV");
        case ContainerKind::QuickTime:
            return QCoreApplication::translate("ClipFacts", "QuickTime DV");
        case ContainerKind::Matroska:
            return QCoreApplication::translate("ClipFacts", "Matroska DV");
        case ContainerKind::Avi:
        case ContainerKind::None:
            break;
    }
    return QCoreApplication::translate("ClipFacts", "DV Type%1").arg(clip.DvType());
}

}  // namespace

ClipFacts FactsOf(const FrameSource& clip)
{
    // A clip whose first frame head could not be read (IsPal -1) counts as
    // PAL, as its frame size does.
    const char* system = clip.IsPal() == 0 ? "NTSC" : "PAL";
    ClipFacts facts;
    facts.format = QCoreApplication::translate("ClipFacts", "%1x%2, %3 fps (%4)")
                       .arg(clip.FrameWidth())
                       .arg(clip.FrameHeight())
                       .arg(clip.FrameRate(), 0, 'f', 2)
                       .arg(QLatin1String(system));
    facts.duration = QCoreApplication::translate("ClipFacts", "%1 (%2 f)")
                         .arg(QString::fromStdString(clip.DurationText()))
                         .arg(static_cast<int>(clip.FrameCount()));
    facts.type = TypeText(clip);
    return facts;
}
