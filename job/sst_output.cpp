// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/sst_output.h"

#include "job/script_text.h"
#include "platform/error_box.h"
#include "platform/output_file.h"
#include "render/subpicture_writer.h"
#include "res/string_table.h"

SstOutput::SstOutput(const SettingsValues& settings, OutputClip clip,
                     SubpictureOutput* subpictures)
    : m_settings(settings), m_clip(clip), m_subpictures(subpictures)
{
}

std::optional<JobOutcome> SstOutput::Begin()
{
    m_path = ScriptPath(m_settings.targetdir, m_settings.pattern);
    m_size = 0;
    if (!m_script.Create(m_path)) {
        ShowErrorBox(kStringScriptCreate, m_path, m_script.LastError());
        return JobOutcome::ScriptNotCreated;
    }
    if (!write(BuildScriptHeader(m_settings.pattern, m_clip.width, m_clip.height, m_settings.color1,
                                 m_settings.color2, m_settings.contrast1, m_settings.contrast2,
                                 m_settings.targetdir))) {
        return JobOutcome::WriteFailed;
    }
    return std::nullopt;
}

// The writer shows its own box naming the bitmap; stopping there keeps the
// script to bitmaps that exist. A bitmap whose line does not fit is no run
// of the script's, so it goes too.
bool SstOutput::Event(const SubtitleEvent& event, std::string_view caption)
{
    const uint64_t lineStart = m_size;
    if (writeSubpicture(caption, event.fileName) == 0) {
        return false;
    }
    if (!write(FormatEventLine(event))) {
        RemoveOutputFile(bitmapPath(event.fileName));
        return false;
    }
    m_lastLineStart = lineStart;
    m_lastBitmap = event.fileName;
    return true;
}

void SstOutput::Withdraw()
{
    if (m_lastBitmap.empty() || !m_script.Truncate(m_lastLineStart)) {
        return;
    }
    m_size = m_lastLineStart;
    RemoveOutputFile(bitmapPath(m_lastBitmap));
    m_lastBitmap.clear();
}

bool SstOutput::InPlace()
{
    if (m_script.StillNamedBy(m_path) && m_script.Size() == m_size) {
        return true;
    }
    ShowErrorBox(kStringOutputLost, m_path);
    return false;
}

std::string SstOutput::bitmapPath(std::string_view fileName) const
{
    return SubpicturePath(m_settings.targetdir, fileName);
}

// The writer keeps its font, canvas and buffers from one subpicture to the
// next.
int SstOutput::writeSubpicture(std::string_view caption, std::string_view fileName)
{
    if (m_subpictures != nullptr) {
        return m_subpictures->Write(caption, fileName);
    }
    if (!m_writer) {
        m_writer.emplace(m_settings, m_clip.width, m_clip.height);
    }
    return m_writer->Write(caption, fileName);
}

void SstOutput::Finish()
{
    m_script.Close();
}

// A script that misses a line would send the authoring tool to the wrong
// bitmaps, so the first text that cannot be written ends the job.
bool SstOutput::write(const std::string& text)
{
    if (!m_script.Write(text.data(), static_cast<uint32_t>(text.size()))) {
        ShowErrorBox(kStringScriptWrite, m_path, m_script.LastError());
        return false;
    }
    m_size += text.size();
    return true;
}
