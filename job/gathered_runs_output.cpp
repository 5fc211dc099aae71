// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/gathered_runs_output.h"

// Keeps the runs for a derived output to draw later; after setUnusable, Event still reports
// success, but neither it nor Withdraw changes the gathered list.
GatheredRunsOutput::GatheredRunsOutput(const SettingsValues& settings, OutputClip clip)
    : m_subpictures(settings, clip.width, clip.height)
{
}

bool GatheredRunsOutput::Event(const SubtitleEvent& event, std::string_view caption)
{
    if (m_usable) {
        m_subpictures.Add(event.start.frame, event.end.frame, caption);
    }
    return true;
}

void GatheredRunsOutput::Withdraw()
{
    if (m_usable) {
        m_subpictures.RemoveLast();
    }
}
