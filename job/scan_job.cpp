// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/scan_job.h"

#include <utility>

#include "job/output_formats.h"
#include "job/output_names.h"
#include "job/runs_equal.h"
#include "job/script_text.h"
#include "job/subtitle_outputs.h"
#include "platform/error_box.h"
#include "platform/program_clock.h"
#include "platform/window_messages.h"
#include "render/caption_text.h"
#include "res/string_table.h"
#include "settings/clock_choices.h"

ScanJob::ScanJob(SettingsValues& settings, ScanClip& clip, MessageTarget* notify,
                 std::atomic<int>& running, SubpictureOutput* output)
    : m_settings(settings), m_clip(clip), m_notify(notify), m_running(running), m_output(output),
      m_scenes(settings.scenegap)
{
}

JobOutcome ScanJob::Run()
{
    JobOutcome outcome = scan();
    // A list removed or replaced after the last run was written is lost as
    // surely as one removed before it.
    if (outcome == JobOutcome::Finished && !outputsInPlace()) {
        outcome = JobOutcome::OutputLost;
    }
    if (outcome == JobOutcome::Finished) {
        outcome = complete();
    }
    endJob();
    return outcome;
}

// Every output does its closing work, also after another's failure (a disc
// that could not be made leaves the chapter list to be written); a stop ends
// them all.
JobOutcome ScanJob::complete()
{
    readyToDraw();
    const JobCompletion completion{
        m_scenes.Scenes(), m_running, [this](JobStage stage, int thousandths) {
            m_notify->post(WM_JOB_STAGE, static_cast<uintptr_t>(stage), thousandths);
        }};
    JobOutcome outcome = JobOutcome::Finished;
    for (const auto& output : m_outputs) {
        if (!m_running) {
            return JobOutcome::Stopped;
        }
        const auto failed = output->Complete(completion);
        if (failed == JobOutcome::Stopped) {
            return JobOutcome::Stopped;
        }
        if (failed && outcome == JobOutcome::Finished) {
            outcome = *failed;
        }
    }
    return outcome;
}

JobOutcome ScanJob::scan()
{
    m_event = SubtitleEvent{};
    m_startClock = ProgramClockMs();
    if (m_notify == nullptr) {
        return JobOutcome::NoReceiver;
    }
    m_clip.SetRecordingClock(RecordingClockOf(m_settings));
    if (!m_clip.Open(m_settings.source)) {
        return JobOutcome::ClipNotOpened;
    }
    if (const auto failed = beginOutputs()) {
        return *failed;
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

// Creates every chosen file and writes its head, in the fixed order; the
// first that fails ends the job. Before any: a link, a fifo, a device or a
// folder at a name of the outputs refuses the whole job, so nothing is
// written and none of them is touched.
std::optional<JobOutcome> ScanJob::beginOutputs()
{
    const int32_t formats = EffectiveFormats(m_settings.formats);
    if (const auto inTheWay =
            FindOutputInTheWay(formats, m_settings.targetdir, m_settings.pattern)) {
        ShowErrorBox(kStringOutputInTheWay, inTheWay->path, inTheWay->reason);
        return JobOutcome::ScriptNotCreated;
    }
    const OutputClip facts{m_clip.FrameWidth(), m_clip.FrameHeight(), m_clip.FrameRate()};
    m_outputs = MakeSubtitleOutputs(formats, m_settings, facts, m_output);
    for (const auto& output : m_outputs) {
        ++m_begun;
        if (const auto failed = output->Begin()) {
            return failed;
        }
    }
    return std::nullopt;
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
        countFrameWithoutTime(m_counts);
        ++m_frame;
        postPosition(0, m_frame);
    }
    if (m_frame < m_frameCount) {
        m_scenes.Observe(m_frame, m_current);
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
    m_scenes.Observe(m_frame, m_current);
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
            const Hold hold = holdOverDropout();
            if (hold == Hold::Stopped) {
                return false;
            }
            if (hold == Hold::RunEnds) {
                break;
            }
        }
        m_scenes.Observe(m_frame, m_current);
    }
    return true;
}

// At a frame without recording time inside a run: when the stretch of such
// frames from m_frame on is no longer than holdframes, the run takes it in,
// so its caption does not flicker off for a few frames a tape lost. m_frame
// then stands on the first frame after the stretch (whose time is in
// m_current) or at the clip's end. Without a hold nothing is read ahead.
ScanJob::Hold ScanJob::holdOverDropout()
{
    const uint32_t hold = HoldFramesOf(m_settings);
    if (hold == 0 || m_frame >= m_frameCount) {
        return Hold::RunEnds;
    }
    JobCounts stretch;
    countFrameWithoutTime(stretch);
    uint32_t length = 1;
    while (m_frame + length < m_frameCount && !m_clip.RecordingTime(m_frame + length, m_current)) {
        countFrameWithoutTime(stretch);
        if (++length > hold) {
            return Hold::RunEnds;
        }
    }
    for (uint32_t n = 0; n < length; ++n) {
        if (!m_running) {
            return Hold::Stopped;
        }
        ++m_frame;
        postPosition(0, m_frame);
    }
    m_counts.unreadableFrames += stretch.unreadableFrames;
    m_counts.shiftedOutFrames += stretch.shiftedOutFrames;
    return Hold::Held;
}

// Counts the frame RecordingTime answered false for by why it had no time.
void ScanJob::countFrameWithoutTime(JobCounts& counts) const
{
    if (m_clip.LastFrameUnreadable()) {
        ++counts.unreadableFrames;
    } else if (m_clip.LastFrameShiftedOut()) {
        ++counts.shiftedOutFrames;
    }
}

std::optional<JobOutcome> ScanJob::writeRun()
{
    if (!outputsInPlace()) {
        return JobOutcome::OutputLost;
    }
    m_notify->post(WM_SCAN_POSITION, static_cast<uintptr_t>(m_settings.follow), m_frame - 1);
    m_notify->post(WM_SUBPICTURE_DONE, static_cast<uintptr_t>(m_event.number), 0);
    ClearBelowStep(m_first, m_settings.step);
    FormatCaption(m_settings, m_first, m_caption);
    readyToDraw();
    // Each output has shown its own box naming the file. Ending at the first
    // failure keeps every list to files that exist, and the outputs before
    // it take the run back, so every list ends with the same subpicture.
    for (size_t n = 0; n < m_outputs.size(); ++n) {
        if (!m_outputs[n]->Event(m_event, m_caption)) {
            while (n > 0) {
                m_outputs[--n]->Withdraw();
            }
            return JobOutcome::WriteFailed;
        }
    }
    ++m_event.number;
    ++m_counts.subpicturesWritten;
    return std::nullopt;
}

// Every output is asked, so each one lost has its box.
bool ScanJob::outputsInPlace()
{
    bool inPlace = true;
    for (size_t n = 0; n < m_begun; ++n) {
        inPlace = m_outputs[n]->InPlace() && inPlace;
    }
    return inPlace;
}

void ScanJob::postPosition(uintptr_t showInPreview, uint32_t frame)
{
    m_notify->post(WM_SCAN_POSITION, showInPreview, frame);
    m_notify->post(WM_SCAN_ELAPSED, m_startClock, frame);
}

void ScanJob::endJob()
{
    m_clip.Close();
    for (size_t n = 0; n < m_begun; ++n) {
        m_outputs[n]->Finish();
    }
    m_running = 0;
    if (m_notify != nullptr) {
        m_notify->post(WM_SCAN_FINISHED, 0, 0);
    }
}

void ScanJob::readyToDraw()
{
    if (m_beforeDrawing) {
        std::exchange(m_beforeDrawing, nullptr)();
    }
}
