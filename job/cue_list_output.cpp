// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/cue_list_output.h"

#include "job/cue_text.h"
#include "job/cue_time.h"
#include "job/target_names.h"
#include "platform/error_box.h"
#include "res/string_table.h"
#include "settings/choices.h"

namespace {

// A WebVTT file is made of blocks separated by empty lines, the first of them
// the signature line.
constexpr std::string_view kVttHeader = "WEBVTT\n\n";

}  // namespace

std::string CueListPath(CueListOutput::Kind kind, std::string_view targetdir,
                        std::string_view pattern)
{
    return OutputListPath(kind == CueListOutput::Kind::Srt ? kFormatSrt : kFormatVtt, targetdir,
                          pattern);
}

// Keeps a reference to settings, not a copy, so they must outlive this object.
CueListOutput::CueListOutput(Kind kind, const SettingsValues& settings, OutputClip clip)
    : m_kind(kind), m_settings(settings), m_clip(clip)
{
}

std::optional<JobOutcome> CueListOutput::Begin()
{
    // The list is created before any run arrives, so a path that cannot be written ends the job
    // here, with an outcome that differs from a failed write.
    const std::string path = CueListPath(m_kind, m_settings.targetdir, m_settings.pattern);
    if (!m_list.Create(path, {})) {
        ShowErrorBox(kStringListCreate, path, m_list.LastError());
        return JobOutcome::ScriptNotCreated;
    }
    // A SubRip file has no header; an empty list is an empty file.
    const std::string_view head = m_kind == Kind::Vtt ? kVttHeader : std::string_view("");
    if (!m_list.Append(head)) {
        ShowErrorBox(kStringListWrite, path, m_list.LastError());
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}

bool CueListOutput::Event(const SubtitleEvent& event, std::string_view caption)
{
    const std::vector<std::string> lines = CaptionLines(caption);
    // Cleared before any return, so that a Withdraw after a run without a cue, or after a failed
    // write, cannot take back the cue of an earlier run.
    m_lastRunListed = false;
    if (lines.empty()) {
        return true;  // nothing to show: a player needs no cue
    }
    if (!m_list.Append(cue(event, lines))) {
        ShowErrorBox(kStringListWrite, m_list.Path(), m_list.LastError());
        return false;
    }
    // Counted only once the cue is in the list: cue() numbers the next one m_cues + 1, so skipped
    // and failed runs leave no gap.
    ++m_cues;
    m_lastRunListed = true;
    return true;
}

void CueListOutput::Withdraw()
{
    // A run that got no cue has nothing in the list to take back. The flag is cleared below, so a
    // second call in a row does nothing.
    if (!m_lastRunListed) {
        return;
    }
    m_list.Withdraw();
    // Gives the number back: after cue 5 is withdrawn, the next cue is 5 again.
    --m_cues;
    m_lastRunListed = false;
}

bool CueListOutput::InPlace()
{
    if (m_list.InPlace()) {
        return true;
    }
    ShowErrorBox(kStringOutputLost, m_list.Path());
    return false;
}

std::string CueListOutput::cue(const SubtitleEvent& event,
                               const std::vector<std::string>& lines) const
{
    // At 30000/1001, a run with start frame 30 and end frame 60 goes from 1001 ms to 2002 ms.
    const auto [start, end] =
        PlayerCueTimes(event.start.frame, event.end.frame, ExactRateOf(m_clip.rate));
    std::string text;
    if (m_kind == Kind::Srt) {
        text =
            std::to_string(m_cues + 1) + "\r\n" + SrtTime(start) + " --> " + SrtTime(end) + "\r\n";
        for (const std::string& line : lines) {
            text += BreakTimingArrows(ShowSrtMarkupAsText(line)) + "\r\n";
        }
        // The empty line ends the cue. CaptionLines has left out blank lines, so the text cannot
        // end it early.
        return text + "\r\n";
    }
    // The cue settings belong on the timing line, after the end time. They come from the job's
    // settings, so the place does not vary from run to run.
    text = VttTime(start) + " --> " + VttTime(end) + ' ' +
           VttCueSettings(m_settings.x, m_settings.y, m_settings.align) + '\n';
    for (const std::string& line : lines) {
        text += EscapeVtt(line) + '\n';
    }
    return text + '\n';
}

void CueListOutput::Finish()
{
    m_list.Close();
}
