// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FrameSource;

// The three lines that the source and summary pages show about a clip.
struct ClipFacts {
    QString format;    // "720x576, 25.00 fps (PAL)"
    QString duration;  // "00:00:04.000 (100 f)"
    QString type;      // "DV Type2", "Raw DV", "QuickTime DV", "Matroska DV"
};

ClipFacts FactsOf(const FrameSource& clip);
