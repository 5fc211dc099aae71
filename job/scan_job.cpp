#include "job/scan_job.h"

#include "job/runs_equal.h"
#include "job/script_text.h"
#include "platform/error_box.h"
#include "platform/program_clock.h"
#include "platform/window_messages.h"
#include "render/caption_text.h"
#include "render/subpicture_writer.h"
#include "res/string_table.h"

ScanJob::ScanJob(SettingsValues& settings, ScanClip& clip, MessageTarget* notify,
                 std::atomic<int>& running, SubpictureOutput* output)
    : m_settings(settings), m_clip(clip), m_notify(notify), m_running(running), m_output(output)
{
}

JobOutcome ScanJob::Run()
{
    const JobOutcome outcome = scan();
    endJob();
    return outcome;
}

JobOutcome ScanJob::scan()
{
    m_event = SubtitleEvent{};
    m_startClock = ProgramClockMs();
    if (m_notify == nullptr) {
        return JobOutcome::NoReceiver;
    }
    if (!m_clip.Open(m_settings.source)) {
        return JobOutcome::ClipNotOpened;
    }
    if (!createScript()) {
        return JobOutcome::ScriptNotCreated;
    }
    if (!writeScript(BuildScriptHeader(
            m_settings.pattern, m_clip.FrameWidth(), m_clip.FrameHeight(), m_settings.color1,
            m_settings.color2, m_settings.contrast1, m_settings.contrast2, m_settings.targetdir))) {
        return JobOutcome::WriteFailed;
    }
    m_event.start.rate = m_event.end.rate = m_clip.FrameRate();
    m_frame = 0;
    m_frameCount = m_clip.FrameCount();
    if (m_frameCount == 0) {
        return JobOutcome::Finished;
    }
    // The first pass always runs, so a one-frame clip ends inside it.
    do {
        if (const auto end = scanPass()) {
            return *end;
        }
    } while (m_frame < m_frameCount - 1);
    return JobOutcome::Finished;
}

bool ScanJob::createScript()
{
    m_scriptPath = ScriptPath(m_settings.targetdir, m_settings.pattern);
    if (!m_script.Create(m_scriptPath)) {
        ShowErrorBox(kStringScriptCreate, m_scriptPath, m_script.LastError());
        return false;
    }
    return true;
}

// A script that misses a line would send the authoring tool to the wrong
// bitmaps, so the first text that cannot be written ends the job.
bool ScanJob::writeScript(const std::string& text)
{
    if (!m_script.Write(text.data(), static_cast<uint32_t>(text.size()))) {
        ShowErrorBox(kStringScriptWrite, m_scriptPath, m_script.LastError());
        return false;
    }
    return true;
}

// One pass of the main loop: from the frame after the last run to the end of
// the next run, and that run's subpicture. No value means "go on".
std::optional<JobOutcome> ScanJob::scanPass()
{
    if (!m_running) {
        return JobOutcome::Stopped;
    }
    postPosition(static_cast<uintptr_t>(m_settings.follow), m_frame);
    m_caption.clear();
    if (!skipFramesWithoutTime()) {
        return JobOutcome::Stopped;
    }
    // A run that would begin on the clip's last frame is never written.
    if (m_frame >= m_frameCount - 1) {
        return JobOutcome::Finished;
    }
    m_first = SYSTEMTIME{};
    m_clip.RecordingTime(m_frame, m_first);
    m_event.start.SetFrame(m_frame);
    m_event.fileName = BitmapName(m_settings.pattern, m_event.number);
    if (!scanRun()) {
        return JobOutcome::Stopped;
    }
    m_event.end.SetFrame(m_frame);
    if (m_event.start.frame < m_event.end.frame) {
        return writeRun();
    }
    return std::nullopt;
}

// False when the job was stopped. Every frame that ends a run without a
// recording time is read here once more, so each is counted once.
bool ScanJob::skipFramesWithoutTime()
{
    while (!m_clip.RecordingTime(m_frame, m_current) && m_frame < m_frameCount) {
        if (!m_running) {
            return false;
        }
        if (m_clip.LastFrameUnreadable()) {
            ++m_counts.unreadableFrames;
        }
        ++m_frame;
        postPosition(0, m_frame);
    }
    m_counts.anyRecordingDate = m_counts.anyRecordingDate || m_frame < m_frameCount;
    return true;
}

// Steps m_frame to the first frame after the run that begins at it. False
// when the job was stopped; the open run is then dropped.
bool ScanJob::scanRun()
{
    if (!m_clip.RecordingTime(m_frame, m_current)) {
        return true;
    }
    while (m_frame < m_frameCount) {
        if (!m_running) {
            return false;
        }
        if (!RunsEqual(m_first, m_current, m_settings.step)) {
            break;
        }
        ++m_frame;
        postPosition(0, m_frame);
        if (!m_clip.RecordingTime(m_frame, m_current)) {
            break;
        }
    }
    return true;
}

std::optional<JobOutcome> ScanJob::writeRun()
{
    m_notify->post(WM_SCAN_POSITION, static_cast<uintptr_t>(m_settings.follow), m_frame - 1);
    m_notify->post(WM_SUBPICTURE_DONE, static_cast<uintptr_t>(m_event.number), 0);
    ClearBelowStep(m_first, m_settings.step);
    FormatCaption(m_settings, m_first, m_caption);
    // The writer has shown its own box naming the bitmap. Ending here keeps
    // the script to bitmaps that exist.
    if (writeSubpicture() == 0) {
        return JobOutcome::WriteFailed;
    }
    if (!writeScript(FormatEventLine(m_event))) {
        return JobOutcome::WriteFailed;
    }
    ++m_event.number;
    ++m_counts.subpicturesWritten;
    return std::nullopt;
}

// The job's own writer keeps its font, canvas and buffers from one
// subpicture to the next.
int ScanJob::writeSubpicture()
{
    if (m_output != nullptr) {
        return m_output->Write(m_caption, m_event.fileName);
    }
    if (!m_writer) {
        m_writer.emplace(m_settings, m_clip.FrameWidth(), m_clip.FrameHeight());
    }
    return m_writer->Write(m_caption, m_event.fileName);
}

void ScanJob::postPosition(uintptr_t showInPreview, uint32_t frame)
{
    m_notify->post(WM_SCAN_POSITION, showInPreview, frame);
    m_notify->post(WM_SCAN_ELAPSED, m_startClock, frame);
}

void ScanJob::endJob()
{
    m_clip.Close();
    m_script.Close();
    m_running = 0;
    if (m_notify != nullptr) {
        m_notify->post(WM_SCAN_FINISHED, 0, 0);
    }
}
